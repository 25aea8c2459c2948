/*
 * Gives kind panels their root layout and relinks their Tab stops on request.
 */
#include "element_settings/ElementSettingsPanel.h"

#include <QVBoxLayout>

#include "platform/navigation/TabOrder.h"

ElementSettingsPanel::ElementSettingsPanel(PlatformServices services, QWidget* parent)
    : QWidget(parent), services_(services) {
  root_ = new QVBoxLayout(this);
  // Without this, the style's default margins would inset the controls.
  root_->setContentsMargins(0, 0, 0, 0);
}

void ElementSettingsPanel::UpdateTabOrder() {
  TabOrder::Chain(TabOrder::Stops(*this));
}
