/*
 * Mixes a colour from three channel rows and hands it to the target widget. A row calls
 * UpdatePreview when its level moves, and the preview's background then holds the mix. Save takes
 * the colour from there, paints the target and announces it on the hub; Save and Cancel both end
 * in Close.
 */
#include "element_settings/ColorPickerPage.h"

#include <QVBoxLayout>

#include <memory>

#include "display/DisplayTexts.h"
#include "element_settings/ColorChannelControl.h"
#include "element_settings/ElementSettingsMessages.h"
#include "element_settings/ElementSettingsTexts.h"
#include "platform/controls/Frame.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/MessageHub.h"

ColorPickerPage::ColorPickerPage(QWidget& target, const Color& /*color*/, PlatformServices services,
                                 QWidget* parent)
    : Page(parent), services_(services), target_(&target) {
  setObjectName("ColorPickerPage");
  SetCancelControl(*AddToolbarItem(CancelItemObjectName, CancelButtonText,
                                   ToolbarItemOrder::Primary, [this] { OnCancelClicked(); }));
  SetConfirmControl(*AddToolbarItem(SaveItemObjectName, ConfirmButtonText,
                                    ToolbarItemOrder::Primary, [this] { OnSaveClicked(); }));
  channelStack_ = new QVBoxLayout(this);
  channelStack_->setContentsMargins(10, 10, 10, 10);
  preview_ = new Frame(this);
  preview_->setObjectName("preview");
  preview_->setAccessibleName("preview");
  preview_->SetBorderColor(Color::FromHex(PreviewBorderColorText));
  preview_->setFixedHeight(100);
  channelStack_->addWidget(preview_);

  const Color start = WidgetColors::BackgroundColor(target);
  // Each row sets its slider while it is being constructed, which can already call UpdatePreview.
  // blueControl_ must stay the last one assigned, because UpdatePreview takes it as the sign that
  // all three rows exist.
  redControl_ = new ColorChannelControl(RedChannelText, *this, start.R(), this);
  channelStack_->addWidget(redControl_);
  greenControl_ = new ColorChannelControl(GreenChannelText, *this, start.G(), this);
  channelStack_->addWidget(greenControl_);
  blueControl_ = new ColorChannelControl(BlueChannelText, *this, start.B(), this);
  channelStack_->addWidget(blueControl_);
  channelStack_->addStretch(1);
  // Calls made during the construction of the rows returned early, so this is the first one that
  // paints the mix.
  UpdatePreview();
}

void ColorPickerPage::Open(QWidget& target, const Color& color, const std::string& title,
                           PlatformServices services) {
  // The navigation becomes the owner of the page, so without one no page is made.
  if (services.navigation == nullptr) return;
  auto page = std::make_unique<ColorPickerPage>(target, color, services);
  page->SetTitle(title);
  services.navigation->PushModal(std::move(page));
}

Color ColorPickerPage::Mix() const {
  return Color(redControl_->Level(), greenControl_->Level(), blueControl_->Level());
}

void ColorPickerPage::UpdatePreview() {
  if (blueControl_ == nullptr) return;
  preview_->SetBackgroundColor(Mix());
}

void ColorPickerPage::OnSaveClicked() {
  // A second press while the page is closing must not send the colour again.
  if (closing()) return;
  const Color chosen = preview_->BackgroundColor();
  if (target_) {
    // The background is set before the message goes out: the settings page's handler ignores the
    // colour it is sent and reads its swatches instead.
    WidgetColors::SetBackgroundColor(*target_, chosen);
    services_.hub->Send(ColorChosenMessage, *this, chosen);
  }
  Close();
}

void ColorPickerPage::OnCancelClicked() {
  Close();
}

void ColorPickerPage::Close() {
  if (services_.navigation != nullptr) CloseModal(*services_.navigation);
}
