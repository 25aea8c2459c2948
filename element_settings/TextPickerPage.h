#pragma once

#include <string>
#include <vector>

#include <QPointer>

#include "platform/controls/ListView.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"

class QLineEdit;

// The modal page on which the user types a text or picks it from suggestions (the channel names of
// a source) for an entry of the page that opened it. Save writes the text into the target entry,
// whose own text-changed handling then takes it over; Cancel leaves it. The target is held only
// while it exists: Save with a destroyed target only closes. A new page per opening, owned by the
// navigation; it keeps its own copy of the suggestions.
class TextPickerPage : public Page {
  Q_OBJECT
 public:
  TextPickerPage(QLineEdit& targetEntry, const std::vector<std::string>& suggestions,
                 PlatformServices services, QWidget* parent = nullptr);

  // A new picker for the entry, pushed modally; no suggestions for a null list; nothing without a
  // navigation.
  static void Open(QLineEdit& targetEntry, const std::vector<std::string>* suggestions,
                   PlatformServices services);

  const std::vector<std::string>& Suggestions() const { return suggestions_; }
  void SetSuggestions(std::vector<std::string> suggestions);
  std::string Text() const;

  void OnSuggestionSelected(int index);
  void OnSaveClicked();
  void OnCancelClicked();

  QLineEdit& textEntry() const { return *textEntry_; }
  ListView<std::string>& suggestionList() const { return *suggestionList_; }

 private:
  void Close();

  PlatformServices services_;
  std::vector<std::string> suggestions_;
  QPointer<QLineEdit> targetEntry_;
  QLineEdit* textEntry_;
  ListView<std::string>* suggestionList_;
};
