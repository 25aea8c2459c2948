/*
 * Runs a modal page that edits a copy of another entry's text. Open pushes the page, the
 * constructor copies the target's text and the suggestions, and picking a suggestion overwrites
 * the page's own entry. Only Save writes to the target; both Save and Cancel end in Close.
 */
#include "element_settings/TextPickerPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

#include "display/DisplayTexts.h"
#include "element_settings/ElementSettingsTexts.h"
#include "platform/navigation/Navigation.h"

TextPickerPage::TextPickerPage(QLineEdit& targetEntry, const std::vector<std::string>& suggestions,
                               PlatformServices services, QWidget* parent)
    : Page(parent), services_(services), targetEntry_(&targetEntry) {
  setObjectName("TextPickerPage");
  SetTitle(TextPickerTitle);
  SetCancelControl(*AddToolbarItem(CancelItemObjectName, CancelButtonText,
                                   ToolbarItemOrder::Primary, [this] { OnCancelClicked(); }));
  SetConfirmControl(*AddToolbarItem(SaveItemObjectName, ConfirmButtonText,
                                    ToolbarItemOrder::Primary, [this] { OnSaveClicked(); }));
  auto* stack = new QVBoxLayout(this);
  textEntry_ = new QLineEdit(this);
  textEntry_->setObjectName("textEntry");
  textEntry_->setAccessibleName(TextPickerTitle);
  suggestionList_ = new ListView<std::string>(this);
  suggestionList_->setObjectName("suggestionList");
  suggestionList_->setAccessibleName(TextPickerTitle);
  suggestionList_->SetRowTemplate([](const std::string& text) {
    auto* row = new QLabel(QString::fromStdString(text));
    row->setAccessibleName(row->text());
    return row;
  });
  stack->addWidget(textEntry_);
  stack->addWidget(suggestionList_, 1);
  connect(suggestionList_, &ListViewCore::selectionChanged, this,
          &TextPickerPage::OnSuggestionSelected);

  textEntry_->setText(targetEntry.text());
  // The entry is filled and the list populated first, since the selection below is looked up by
  // the entry's text among the items.
  SetSuggestions(suggestions);
  // The row of the target's text is the current one, which a reader hears as the list takes the
  // focus.
  suggestionList_->SetSelectedItem(Text());
}

void TextPickerPage::Open(QLineEdit& targetEntry, const std::vector<std::string>* suggestions,
                          PlatformServices services) {
  if (services.navigation == nullptr) return;
  // The empty list made for a null pointer is temporary, which is fine because the page copies the
  // suggestions while it is constructed.
  services.navigation->PushModal(std::make_unique<TextPickerPage>(
      targetEntry, suggestions ? *suggestions : std::vector<std::string>{}, services));
}

void TextPickerPage::SetSuggestions(std::vector<std::string> suggestions) {
  suggestions_ = std::move(suggestions);
  suggestionList_->SetItems(suggestions_);
}

std::string TextPickerPage::Text() const {
  return textEntry_->text().toStdString();
}

void TextPickerPage::OnSuggestionSelected(int index) {
  // Index -1 for no selection, or 3 in a list of three, is ignored, so the typed text stays. An
  // empty suggestion does not clear it either.
  if (index < 0 || index >= static_cast<int>(suggestions_.size())) return;
  const std::string& text = suggestions_[static_cast<std::size_t>(index)];
  if (!text.empty()) textEntry_->setText(QString::fromStdString(text));
}

void TextPickerPage::OnSaveClicked() {
  if (closing()) return;
  // The pointer turns null when the target is destroyed. Setting the text runs the target's
  // directly connected handlers at once, so the opening panel has taken the new text before this
  // page closes.
  if (targetEntry_) targetEntry_->setText(textEntry_->text());
  Close();
}

void TextPickerPage::OnCancelClicked() {
  Close();
}

void TextPickerPage::Close() {
  // Without a navigation there is nothing to close the page, and the call does nothing.
  if (services_.navigation != nullptr) CloseModal(*services_.navigation);
}
