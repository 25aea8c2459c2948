#pragma once

#include <vector>

#include "element_settings/ElementSettingsPanel.h"
#include "platform/drawing/Color.h"
#include "platform/services/Subscription.h"

class Frame;
class Notice;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class RangeElement;

// The kind panel of the two bars: range bounds, the magnitude / reverse / centred options, percent
// mode with its reference channel, and the threshold bands with their colours. Every change goes
// into the working copy at once and the preview follows. Colours come from the colour picker,
// whose ColorChosenMessage the panel answers while it exists.
class ThresholdSettingsPanel : public ElementSettingsPanel {
  Q_OBJECT
 public:
  // Throws std::invalid_argument when the element is not a bar.
  ThresholdSettingsPanel(DisplayElement& element, PlatformServices services,
                         QWidget* parent = nullptr);

  void Apply() override;
  // The first bound or threshold entry that does not read as a number, then the reference
  // channel's characters.
  std::string SaveRefusal() const override;

  QLineEdit& maxEntry() const { return *maxEntry_; }
  QLineEdit& minEntry() const { return *minEntry_; }
  QCheckBox& absoluteSwitch() const { return *absoluteSwitch_; }
  QCheckBox& reverseSwitch() const { return *reverseSwitch_; }
  QLabel& reverseLabel() const { return *reverseLabel_; }
  QCheckBox& centredSwitch() const { return *centredSwitch_; }
  QLabel& countLabel() const { return *countLabel_; }
  Notice& countNotice() const { return *countNotice_; }
  QPushButton& addButton() const { return *addButton_; }
  QPushButton& removeButton() const { return *removeButton_; }
  QWidget& percentRow() const { return *percentRow_; }
  QCheckBox& percentSwitch() const { return *percentSwitch_; }
  QWidget& referenceRow() const { return *referenceRow_; }
  QLineEdit& referenceEntry() const { return *referenceEntry_; }
  QPushButton& chooseReferenceButton() const { return *chooseReferenceButton_; }
  QWidget& rowsGrid() const { return *rowsGrid_; }
  // The band rows, in band order.
  const std::vector<QLineEdit*>& bandEntries() const { return bandEntries_; }
  const std::vector<Frame*>& bandFrames() const { return bandFrames_; }

  void OnAddClicked();
  void OnRemoveClicked();
  void OnRowColorTapped(Frame& frame);
  void OnChooseReferenceChannelClicked();

 private:
  void BuildLayout();
  void Load();
  // Shows the number of bands; with `tell` (a band added or removed while the focus stays on
  // its button) the new count is told (Notice).
  void UpdateCountLabel(bool tell);
  void AddRow(double threshold, const Color& color);
  void ShowBandRows(bool shown);
  void ApplyAndRefresh();
  void OnValueTextChanged(const QString& text);
  void OnThresholdTextChanged();
  void OnOptionToggled(QCheckBox& sender, bool on);
  void OnReferenceChannelChanged();
  void OnPercentToggled(bool on);
  void OnColorChosen();

  RangeElement* element_;
  QLineEdit* maxEntry_ = nullptr;
  QLineEdit* minEntry_ = nullptr;
  QCheckBox* absoluteSwitch_ = nullptr;
  QCheckBox* reverseSwitch_ = nullptr;
  QLabel* reverseLabel_ = nullptr;
  QCheckBox* centredSwitch_ = nullptr;
  QLabel* countLabel_ = nullptr;
  Notice* countNotice_ = nullptr;  // owned by the count label, its Qt parent
  QPushButton* addButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QWidget* percentRow_ = nullptr;
  QCheckBox* percentSwitch_ = nullptr;
  QWidget* referenceRow_ = nullptr;
  QLineEdit* referenceEntry_ = nullptr;
  QPushButton* chooseReferenceButton_ = nullptr;
  QWidget* rowsGrid_ = nullptr;
  QGridLayout* rowsLayout_ = nullptr;
  std::vector<QLineEdit*> bandEntries_;
  std::vector<Frame*> bandFrames_;
  // The numbers the entries were filled with: given back exactly while an entry is not edited.
  double filledMaximum_ = 0;
  double filledMinimum_ = 0;
  std::vector<double> bandFilled_;
  bool loading_ = false;
  Subscription colorChosen_;
};
