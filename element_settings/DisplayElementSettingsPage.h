#pragma once

#include <string>
#include <vector>

#include <QPointer>

#include "display/DisplayElement.h"
#include "element_settings/ElementSettingsPanel.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Subscription.h"

class DataSource;
class Frame;
class PageScrollArea;
class PaneContainer;
class Picker;
class Profile;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The modal page that edits one display element: source, kind, channel, caption, decimals, text
// scale, the colour set with its three colours, and the kind's panel. It edits a working copy made
// over a clone of the element's XML, which is also the live preview fed by a 500 ms timer; Save
// builds the final element from the copy, puts it in place of the edited one in its pane and in the
// profile's document, and writes the profile file. Cancel changes nothing.
//
// A new page per opening, owned by the navigation. It holds the edited element and its screen only
// through guards, and keeps what it needs of the element (source id, proportions) itself, so
// nothing touches the element once Save has replaced it. The working copy and the panel are owned
// by their hosts (Qt parents); the timer and the subscription end when the page closes.
class DisplayElementSettingsPage : public Page {
  Q_OBJECT
 public:
  // services: all of them are required and must outlive the page.
  DisplayElementSettingsPage(DisplayElement& element, PlatformServices services,
                             QWidget* parent = nullptr);
  ~DisplayElementSettingsPage() override;

  DisplayElement* workingCopy() const { return workingCopy_; }
  ElementSettingsPanel* panel() const { return panel_; }
  // Save or Cancel has run (or the screen went): the page acts no more.
  bool closed() const { return closed_; }
  // Shown as a number in the device's form that reads back as the same single-precision scale.
  static std::string ScaleText(double scale);

  void OnSaveClicked();
  void OnCancelClicked();
  void OnPreviewTimer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildSourceGroup();
  QWidget* BuildCaptionGroup();
  QWidget* BuildColorsGroup();
  QWidget* BuildPreviewColumn();
  void Connect();
  void Load(DisplayElement& element);

  void OnSourceChanged();
  void OnKindChanged();
  void OnChannelChanged();
  void OnCaptionChanged();
  void OnCustomCaptionToggled();
  void OnDecimalsChanged();
  void OnScaleChanged();
  void OnColorSetChanged();
  void OnColorChosen();
  void OnPreviewToggled();
  // The copy keeps the element's proportions at the largest size that fits the preview column's
  // width and the visible height of the page, centred across the column; the host takes its
  // height. Runs at every change of the column's width, the visible height or the copy.
  void OnPreviewSizeChanged();
  void OnSizeAllocated(QSize size);
  void OnContainerGone();

  void DropPanel();
  void ShowCopy(DisplayElement* copy);
  // The profile's source with the edited element's id, looked up now; null when none.
  DataSource* EditedSource() const;
  void ShowError(const std::string& message);
  // The alert's message when an entry cannot be saved as it stands; "" when Save may go on.
  std::string SaveRefusal() const;
  // Ends the timer and the subscription: nothing reaches the page's objects afterwards.
  void Quiesce();
  // Marks the page closed and pops it (once, and only while it is on top).
  void Close();

  PlatformServices services_;
  QPointer<DisplayElement> editedElement_;
  QPointer<PaneContainer> container_;
  QPointer<DisplayElement> workingCopy_;
  QPointer<ElementSettingsPanel> panel_;
  Profile* profile_ = nullptr;
  // What the page keeps of the edited element.
  int editedSourceId_ = 0;
  double editedWidth_ = 0;
  double editedHeight_ = 0;
  std::vector<std::string> sourceNames_;
  std::vector<int> sourceIds_;
  double lastWidth_ = 0;
  double lastHeight_ = 0;

  QBoxLayout* mainStack_ = nullptr;
  Picker* sourcePicker_ = nullptr;
  Picker* kindPicker_ = nullptr;
  QLabel* channelLabel_ = nullptr;
  QLineEdit* channelEntry_ = nullptr;
  QPushButton* chooseChannelButton_ = nullptr;
  QCheckBox* customCaptionSwitch_ = nullptr;
  QLineEdit* captionEntry_ = nullptr;
  QWidget* decimalsGroup_ = nullptr;
  QLabel* decimalsLabel_ = nullptr;
  Picker* decimalsPicker_ = nullptr;
  QLabel* scaleLabel_ = nullptr;
  QLineEdit* scaleEntry_ = nullptr;
  Frame* colorsFrame_ = nullptr;
  QRadioButton* primarySetRadio_ = nullptr;
  QRadioButton* secondarySetRadio_ = nullptr;
  Frame* fillSwatch_ = nullptr;
  Frame* textSwatch_ = nullptr;
  Frame* frameSwatch_ = nullptr;
  Frame* panelFrame_ = nullptr;
  QVBoxLayout* panelHost_ = nullptr;
  QCheckBox* previewSwitch_ = nullptr;
  QWidget* previewHost_ = nullptr;
  PageScrollArea* scroll_ = nullptr;

  bool closed_ = false;
  // The caption entry shows a kind's fixed caption: a change to a kind without one gives the
  // caption back to the channel's name, as the switch (off) says.
  bool fixedCaptionShown_ = false;
  Subscription timer_;
  Subscription colorChosen_;
};
