#include "element_settings/ElementSettingsPanel.h"

#include <QVBoxLayout>

ElementSettingsPanel::ElementSettingsPanel(PlatformServices services, QWidget* parent)
    : QWidget(parent), services_(services) {
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
}
