/*
 * Edits one display element through a working copy, so the element on the screen stays untouched
 * until Save. Load fills the controls, whose handlers write each change to the copy; the copy is
 * also the live preview, fed with values by a timer. A change of kind replaces the copy and the
 * panel that points at it. Save checks the entries, applies the panel, makes a final copy, swaps
 * it into the container and saves the profile. Timer and subscription must end before the objects
 * they reach go away.
 */
#include "element_settings/DisplayElementSettingsPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/ElementKind.h"
#include "display/EntryChecks.h"
#include "display/GuardedHandler.h"
#include "display/PaneContainer.h"
#include "element_settings/ColorPickerPage.h"
#include "element_settings/ElementKindPanels.h"
#include "element_settings/ElementSettingsMessages.h"
#include "element_settings/ElementSettingsTexts.h"
#include "element_settings/SettingsWidgets.h"
#include "element_settings/TextPickerPage.h"
#include "link/DataSource.h"
#include "link/Profile.h"
#include "platform/controls/EntryFill.h"
#include "platform/controls/Frame.h"
#include "platform/controls/NumberText.h"
#include "platform/controls/PageScrollArea.h"
#include "platform/controls/Picker.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Dialogs.h"
#include "platform/services/MessageHub.h"
#include "platform/services/UiTimer.h"

using namespace SettingsWidgets;

namespace {

// The decimals picker lists 0 to this number in order, so its index is itself the number of
// decimals. An element with more, say 9, opens at 6.
constexpr int kMaxOfferedDecimals = 6;
// Above and below the preview inside its host.
constexpr int kPreviewPadding = 5;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string TextOf(const QLineEdit& entry) {
  return entry.text().toStdString();
}

// Returned without a parent: the frame gets its owner when the caller's layout becomes part of a
// widget.
Frame* GroupFrame(const char* objectName) {
  auto* frame = new Frame;
  frame->setObjectName(objectName);
  frame->SetBorderColor(Color::FromHex(GroupBorderColorText));
  return frame;
}

// The background of a swatch holds the colour being edited: the colour picker starts from it and
// writes its result back to it, and OnColorChosen reads it from there.
Frame* Swatch(const char* objectName, const char* accessibleName) {
  auto* swatch = new Frame;
  swatch->setObjectName(objectName);
  swatch->setAccessibleName(accessibleName);
  swatch->SetBorderColor(Color::FromHex(SwatchBorderColorText));
  swatch->setFixedHeight(10);
  return swatch;
}

}  // namespace

// The float nearest 1.1 equals its own double, so it takes the short way: its shortest text is
// 1.1, which is read back as a double and formatted. The double 1.1 does not survive the trip
// through float, so it is formatted as it stands.
std::string DisplayElementSettingsPage::ScaleText(double scale) {
  // The scale is read as a single-precision number: show the shortest text of that number, so an
  // unchanged Save writes back the same scale (1.1, not 1.100000023841858).
  const auto single = static_cast<float>(scale);
  if (std::isfinite(scale) && std::fabs(scale) <= std::numeric_limits<float>::max() &&
      static_cast<double>(single) == scale) {
    // The shortest text of a float needs far fewer than 32 characters, so neither conversion is
    // checked for failure.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, single);
    double shortest = scale;
    std::from_chars(digits, written.ptr, shortest);
    return NumberText::Format(shortest);
  }
  return NumberText::Format(scale);
}

// ---- Construction -------------------------------------------------------------------------------

DisplayElementSettingsPage::DisplayElementSettingsPage(DisplayElement& element,
                                                       PlatformServices services, QWidget* parent)
    : Page(parent), services_(services) {
  setObjectName("DisplayElementSettingsPage");
  // The order matters: Load sets the controls and counts on the connected handlers to do the rest,
  // such as making the panel for the element's kind. Connecting needs the widgets that BuildLayout
  // makes.
  BuildLayout();
  Connect();
  Load(element);
}

// The working copy is not deleted here. It is a child of previewHost_, so Qt deletes it with the
// page's widgets, after this body has removed the panel.
DisplayElementSettingsPage::~DisplayElementSettingsPage() {
  // The timer and the subscription call back into this page, so they end before anything is taken
  // apart.
  Quiesce();
  // The panel points at the working copy: it goes first.
  DropPanel();
}

void DisplayElementSettingsPage::BuildLayout() {
  SetCancelControl(*AddToolbarItem(CancelItemObjectName, CancelButtonText,
                                   ToolbarItemOrder::Primary, [this] { OnCancelClicked(); }));
  SetConfirmControl(*AddToolbarItem(SaveItemObjectName, SaveSettingsButtonText,
                                    ToolbarItemOrder::Primary, [this] { OnSaveClicked(); }));

  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new PageScrollArea;
  scroll_->setObjectName("settingsScroll");
  auto* content = new QWidget;
  WidgetColors::SetBackgroundColor(*content, Color::FromHex(SettingsBackgroundColorText));
  // This direction is only a start: OnSizeAllocated puts the columns side by side or one above the
  // other as the page's shape changes.
  mainStack_ = new QBoxLayout(QBoxLayout::LeftToRight, content);

  auto* settingsColumn = new QVBoxLayout;
  settingsColumn->setContentsMargins(5, 0, 5, 0);
  settingsColumn->addWidget(BuildSourceGroup());
  settingsColumn->addWidget(BuildCaptionGroup());
  settingsColumn->addWidget(BuildColorsGroup());
  settingsColumn->addStretch(1);
  mainStack_->addLayout(settingsColumn, 1);
  mainStack_->addWidget(BuildPreviewColumn(), 1);

  scroll_->setWidget(content);
  pageLayout->addWidget(scroll_);
}

QWidget* DisplayElementSettingsPage::BuildSourceGroup() {
  Frame* group = GroupFrame("sourceGroup");
  auto* layout = new QVBoxLayout(group);
  sourcePicker_ = MakePicker("sourcePicker", SourceLabelText);
  kindPicker_ = MakePicker("kindPicker", KindLabelText);
  channelLabel_ = Label(ChannelLabelText, "channelLabel");
  channelEntry_ = Entry("channelEntry", ChannelLabelText);
  chooseChannelButton_ = Button(ChooseChannelButtonText, "chooseChannelButton");
  layout->addWidget(LabelFor(sourcePicker_, SourceLabelText));
  layout->addWidget(sourcePicker_);
  layout->addWidget(LabelFor(kindPicker_, KindLabelText));
  layout->addWidget(kindPicker_);
  layout->addWidget(channelLabel_);
  layout->addWidget(channelEntry_);
  layout->addWidget(chooseChannelButton_);
  return group;
}

QWidget* DisplayElementSettingsPage::BuildCaptionGroup() {
  Frame* group = GroupFrame("captionGroup");
  auto* layout = new QVBoxLayout(group);
  customCaptionSwitch_ = Switch("customCaptionSwitch", CustomCaptionLabelText);
  layout->addWidget(SwitchRow(customCaptionSwitch_, CustomCaptionLabelText));
  captionEntry_ = Entry("captionEntry", CustomCaptionLabelText);
  layout->addWidget(captionEntry_);

  auto* grid = new QGridLayout;
  // Label and picker share one widget so that OnKindChanged can hide both at once for kinds
  // without decimals.
  decimalsGroup_ = new QWidget;
  decimalsGroup_->setObjectName("decimalsGroup");
  auto* decimals = new QVBoxLayout(decimalsGroup_);
  decimals->setContentsMargins(0, 0, 0, 0);
  decimalsPicker_ = MakePicker("decimalsPicker", DecimalsLabelText);
  decimalsLabel_ = LabelFor(decimalsPicker_, DecimalsLabelText, "decimalsLabel");
  decimalsPicker_->setFixedWidth(50);
  decimals->addWidget(decimalsLabel_);
  decimals->addWidget(decimalsPicker_);
  grid->addWidget(decimalsGroup_, 0, 0);
  auto* scale = new QVBoxLayout;
  scaleLabel_ = Label(ScaleLabelText, "scaleLabel");
  scaleEntry_ = NumberEntry("scaleEntry", ScaleLabelText, KeyboardKind::UnsignedDecimal);
  scaleEntry_->setFixedWidth(50);
  scale->addWidget(scaleLabel_);
  scale->addWidget(scaleEntry_);
  grid->addLayout(scale, 0, 1);
  layout->addLayout(grid);
  return group;
}

QWidget* DisplayElementSettingsPage::BuildColorsGroup() {
  colorsFrame_ = GroupFrame("colorsFrame");
  auto* layout = new QVBoxLayout(colorsFrame_);
  // Both radio buttons get this widget as their parent, which is what makes Qt treat them as one
  // exclusive pair.
  auto* radios = new QWidget;
  auto* radioRow = new QHBoxLayout(radios);
  radioRow->setContentsMargins(0, 0, 0, 0);
  primarySetRadio_ = new QRadioButton(PrimaryColorSetText);
  primarySetRadio_->setObjectName("primarySetRadio");
  primarySetRadio_->setAccessibleName(PrimaryColorSetText);
  secondarySetRadio_ = new QRadioButton(SecondaryColorSetText);
  secondarySetRadio_->setObjectName("secondarySetRadio");
  secondarySetRadio_->setAccessibleName(SecondaryColorSetText);
  radioRow->addWidget(primarySetRadio_);
  radioRow->addWidget(secondarySetRadio_);
  layout->addWidget(radios);

  auto* grid = new QGridLayout;
  fillSwatch_ = Swatch("fillSwatch", FillColorLabelText);
  textSwatch_ = Swatch("textSwatch", TextColorLabelText);
  frameSwatch_ = Swatch("frameSwatch", FrameColorLabelText);
  grid->addWidget(LabelFor(fillSwatch_, FillColorLabelText), 0, 0);
  grid->addWidget(fillSwatch_, 0, 1);
  grid->addWidget(LabelFor(textSwatch_, TextColorLabelText), 1, 0);
  grid->addWidget(textSwatch_, 1, 1);
  grid->addWidget(LabelFor(frameSwatch_, FrameColorLabelText), 2, 0);
  grid->addWidget(frameSwatch_, 2, 1);
  layout->addLayout(grid);
  return colorsFrame_;
}

QWidget* DisplayElementSettingsPage::BuildPreviewColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(5, 0, 5, 0);
  panelFrame_ = GroupFrame("panelFrame");
  panelHost_ = new QVBoxLayout(panelFrame_);
  // Room for the frame's outline around the panel.
  panelHost_->setContentsMargins(5, 5, 5, 5);
  layout->addWidget(panelFrame_);
  previewSwitch_ = Switch("previewSwitch", PreviewLabelText);
  auto* previewRow = new QHBoxLayout;
  previewRow->addWidget(Label(PreviewLabelText));
  previewRow->addWidget(previewSwitch_);
  previewRow->addStretch(1);
  layout->addLayout(previewRow);
  // No layout: OnPreviewSizeChanged sets the copy's rectangle and the host's height together.
  previewHost_ = new QWidget;
  previewHost_->setObjectName("previewHost");
  layout->addWidget(previewHost_);
  layout->addStretch(1);
  // Set before Connect, so OnPreviewToggled does not run for it; the host is not hidden at the
  // start, which agrees with the switch.
  previewSwitch_->setChecked(true);
  return column;
}

void DisplayElementSettingsPage::Connect() {
  connect(sourcePicker_, &Picker::selectedIndexChanged, this,
          &DisplayElementSettingsPage::OnSourceChanged);
  connect(kindPicker_, &Picker::selectedIndexChanged, this,
          &DisplayElementSettingsPage::OnKindChanged);
  connect(channelEntry_, &QLineEdit::textChanged, this,
          &DisplayElementSettingsPage::OnChannelChanged);
  // The copy is looked up at the press, not captured here, because every change of kind replaces
  // it.
  OnClicked(*chooseChannelButton_, [this] {
    TextPickerPage::Open(*channelEntry_, workingCopy_ ? workingCopy_->channelNames() : nullptr,
                         services_);
  });
  connect(customCaptionSwitch_, &QCheckBox::toggled, this,
          &DisplayElementSettingsPage::OnCustomCaptionToggled);
  connect(captionEntry_, &QLineEdit::textChanged, this,
          &DisplayElementSettingsPage::OnCaptionChanged);
  connect(decimalsPicker_, &Picker::selectedIndexChanged, this,
          &DisplayElementSettingsPage::OnDecimalsChanged);
  connect(scaleEntry_, &QLineEdit::textChanged, this, &DisplayElementSettingsPage::OnScaleChanged);
  // A change from one button to the other raises toggled on both, so the handler runs twice. It
  // works from the state of the buttons alone, so the repeat does no harm.
  connect(primarySetRadio_, &QRadioButton::toggled, this,
          &DisplayElementSettingsPage::OnColorSetChanged);
  connect(secondarySetRadio_, &QRadioButton::toggled, this,
          &DisplayElementSettingsPage::OnColorSetChanged);
  // The frame is the picker's target, whose background is read and painted. The getter is kept as
  // a member pointer and called on whichever copy exists at the tap.
  const auto swatch = [this](Frame* frame, const char* title,
                             Color (DisplayElement::*color)() const) {
    connect(frame, &Frame::tapped, this, [this, frame, title, color] {
      if (workingCopy_) ColorPickerPage::Open(*frame, (*workingCopy_.*color)(), title, services_);
    });
  };
  swatch(fillSwatch_, FillColorTitle, &DisplayElement::fillColor);
  swatch(textSwatch_, TextColorTitle, &DisplayElement::textColor);
  swatch(frameSwatch_, FrameColorTitle, &DisplayElement::frameColor);
  connect(previewSwitch_, &QCheckBox::toggled, this, &DisplayElementSettingsPage::OnPreviewToggled);
  // The preview depends on the width of its host and the height of the viewport, and either can
  // change without the other, so the resizes of both are watched.
  previewHost_->installEventFilter(this);
  scroll_->viewport()->installEventFilter(this);
  connect(this, &Page::sizeChanged, this, &DisplayElementSettingsPage::OnSizeAllocated);
}

// Fills the page from the element. Setting a control raises the same signals as a user's change,
// so the handlers run throughout and the order of the steps below decides which values remain.
void DisplayElementSettingsPage::Load(DisplayElement& element) {
  editedElement_ = &element;
  fixedCaptionShown_ = false;
  container_ = &element.container();
  connect(container_, &QObject::destroyed, this, &DisplayElementSettingsPage::OnContainerGone);
  profile_ = element.page().currentProfile();
  editedSourceId_ = element.sourceId();
  editedWidth_ = element.width();
  editedHeight_ = element.height();

  int sourcePosition = -1;
  if (profile_ != nullptr) {
    for (const auto& source : profile_->Sources()) {
      if (!source) continue;
      // The position counts the names gathered so far, not the places in the profile, because
      // empty entries are skipped. With an empty entry and then ids 7 and 9, id 9 is at position
      // 1. Names and ids are added together, so one index serves both lists.
      if (source->Id() == editedSourceId_) sourcePosition = static_cast<int>(sourceNames_.size());
      sourceNames_.push_back(source->Name());
      sourceIds_.push_back(source->Id());
    }
  }
  sourcePicker_->SetItems(sourceNames_);
  std::vector<std::string> decimals;
  for (int n = 0; n <= kMaxOfferedDecimals; ++n) decimals.push_back(std::to_string(n));
  decimalsPicker_->SetItems(decimals);

  // The copy comes before the controls are filled: most handlers return early without one, and the
  // values would not reach it.
  std::unique_ptr<DisplayElement> copy = element.CopyAsKind(element.kind());
  ShowCopy(copy.release());
  if (DataSource* source = EditedSource()) workingCopy_->BindSource(*source);

  // The source goes first, because OnSourceChanged refills the kinds and resets channel and
  // caption to defaults, which the lines after it overwrite. The channel goes before the caption,
  // because OnChannelChanged writes the channel name into the caption entry.
  sourcePicker_->SetSelectedIndex(sourcePosition);
  channelEntry_->setText(Q(element.channelName()));
  captionEntry_->setText(Q(element.caption()));
  // A kind that is not offered leaves the picker without a selection (and the copy as it is).
  kindPicker_->SetSelectedIndex(kindPicker_->IndexOfNumber(element.kind()));
  const int decimalsPosition = element.decimals();
  // A negative number of decimals selects nothing here.
  if (decimalsPosition >= 0) {
    decimalsPicker_->SetSelectedIndex(std::min(decimalsPosition, kMaxOfferedDecimals));
  }
  // There is no stored flag for a custom caption: one that differs from the channel name counts as
  // custom.
  const bool custom = captionEntry_->text() != channelEntry_->text();
  customCaptionSwitch_->setChecked(custom);
  // setChecked raises no signal when the switch already stands that way, so the entry's state is
  // set here as well.
  captionEntry_->setEnabled(custom);
  fillSwatch_->SetBackgroundColor(element.fillColor());
  textSwatch_->SetBackgroundColor(element.textColor());
  frameSwatch_->SetBackgroundColor(element.frameColor());
  EntryFill::Fill(*scaleEntry_, Q(ScaleText(element.textScale())));
  // Checking a button runs OnColorSetChanged, which gives the copy the element's colour set and
  // fills the swatches from the copy.
  primarySetRadio_->setChecked(element.primaryColorSet());
  secondarySetRadio_->setChecked(!element.primaryColorSet());

  // The preview starts with the text the element shows now, until values reach the copy.
  workingCopy_->SetText(element.text());
  workingCopy_->Refresh();

  // Both services are optional. Without the timer the preview gets no regular values; without the
  // hub a chosen colour changes its swatch but not the copy.
  if (services_.timer != nullptr) {
    timer_ = services_.timer->Start(std::chrono::milliseconds(PreviewTimerMs), [this] {
      OnPreviewTimer();
      return !closed_;
    });
  }
  if (services_.hub != nullptr) {
    colorChosen_ = services_.hub->Subscribe(
        ColorChosenMessage, [this](ColorPickerPage&, const Color&) { OnColorChosen(); });
  }
}

// ---- Working copy and panel ---------------------------------------------------------------------

void DisplayElementSettingsPage::ShowCopy(DisplayElement* copy) {
  // Takes over `copy`: the host becomes its parent, and the next call deletes it. The panel points
  // at the old copy, so callers drop it before they come here. With null the page is left without
  // a copy, which the handlers test for.
  delete workingCopy_;
  workingCopy_ = copy;
  if (copy == nullptr) return;
  copy->setObjectName("workingCopy");
  copy->SetSettingsEnabled(false);
  copy->setParent(previewHost_);
  // setParent hides a widget, so it has to be shown again. No layout places it either; the call
  // after this one gives it its rectangle.
  copy->show();
  OnPreviewSizeChanged();
}

void DisplayElementSettingsPage::DropPanel() {
  // Deleted now, not later: its subscription and its pointer to the copy end here.
  delete panel_;
  panel_ = nullptr;
}

DataSource* DisplayElementSettingsPage::EditedSource() const {
  // Once the container is gone the display is being torn down, so the profile is not followed any
  // more.
  if (profile_ == nullptr || !container_) return nullptr;
  // The walk goes on to the end, so of several sources with the same id the last one counts, as it
  // does for the position found in Load.
  DataSource* match = nullptr;
  for (const auto& source : profile_->Sources()) {
    if (source && source->Id() == editedSourceId_) match = source.get();
  }
  return match;
}

// ---- Handlers -----------------------------------------------------------------------------------

void DisplayElementSettingsPage::OnSourceChanged() {
  const int position = sourcePicker_->SelectedIndex();
  if (workingCopy_ && position >= 0 && position < static_cast<int>(sourceIds_.size())) {
    workingCopy_->SetSourceId(sourceIds_[static_cast<std::size_t>(position)]);
  }
  // A new source starts the choice of kind, channel and caption over. While the page loads, Load
  // then writes the element's own values over these defaults.
  kindPicker_->SetItems({});
  // Each item carries the code of its kind as its number. Load and OnKindChanged look kinds up by
  // that number, so the order of the list is free to change.
  for (const ElementKind& kind : ElementKind::Offered()) kindPicker_->AddItem(kind.name, kind.code);
  kindPicker_->SetSelectedIndex(0);
  channelEntry_->setText(DefaultCaptionText);
  customCaptionSwitch_->setChecked(false);
}

// A kind change makes a new element from the present copy, so the edits come from the copy and not
// from the element on the screen. Without a selected kind that ElementKind knows, nothing changes.
void DisplayElementSettingsPage::OnKindChanged() {
  const ElementKind* kind = ElementKind::Find(kindPicker_->SelectedNumber());
  if (kind == nullptr || !workingCopy_) return;
  const int code = kind->code;
  // The panel points at the copy that is about to go: it goes first, with its subscription.
  DropPanel();
  std::unique_ptr<DisplayElement> copy = workingCopy_->CopyAsKind(code);
  copy->BindOwnSource();
  ShowCopy(copy.release());
  // A new copy starts with the main page's colour set; keep the one the radio buttons show.
  OnColorSetChanged();

  const ElementKind::Captions& captions = kind->captions;
  decimalsGroup_->setVisible(captions.showsDecimals);
  decimalsLabel_->setText(captions.decimals);
  scaleLabel_->setText(captions.scale);
  channelLabel_->setText(captions.channel);
  chooseChannelButton_->setText(captions.chooseChannel);
  colorsFrame_->setVisible(captions.showsColors);
  // Switched off before the caption is written: the handler of the switch puts the channel name
  // into the caption entry and would overwrite a fixed caption set earlier.
  customCaptionSwitch_->setChecked(false);
  // A kind with a fixed caption shows that one. Going from such a kind to an ordinary one brings
  // the channel name back, since the fixed text would mean nothing there; between two ordinary
  // kinds this step leaves the entry alone.
  if (captions.fixedCaption != nullptr) {
    captionEntry_->setText(captions.fixedCaption);
  } else if (fixedCaptionShown_) {
    captionEntry_->setText(Q(workingCopy_->channelName()));
  }
  fixedCaptionShown_ = captions.fixedCaption != nullptr;
  // An alert about an entry names it as its label does.
  scaleEntry_->setAccessibleName(scaleLabel_->text());
  channelEntry_->setAccessibleName(channelLabel_->text());
  // A panel that does not fit the copy's kind is refused; the page shows why and goes on without.
  GuardedHandler(*services_.dialogs).Run([this, code] {
    panel_ = ElementKindPanels::Make(code, *workingCopy_, services_);
  });
  // DropPanel left panel_ null, and it stays null when Make throws or has no panel for this kind.
  // The empty frame is hidden in both cases.
  panelFrame_->setVisible(panel_ != nullptr);
  if (panel_) {
    panel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panelHost_->addWidget(panel_);
  }
  // The new copy and panel were made last: Tab goes through them where they show.
  UpdateTabOrder();
  workingCopy_->Refresh();
}

void DisplayElementSettingsPage::OnChannelChanged() {
  if (!workingCopy_) return;
  // The caption follows the channel: the name is read back from the copy and shown as the caption,
  // unless the kind has a fixed one. A custom caption is given up when the channel changes.
  workingCopy_->SetChannelName(TextOf(*channelEntry_));
  captionEntry_->setText(Q(workingCopy_->channelName()));
  const ElementKind* kind = ElementKind::Find(kindPicker_->SelectedNumber());
  if (kind != nullptr && kind->captions.fixedCaption != nullptr) {
    captionEntry_->setText(kind->captions.fixedCaption);
  }
  customCaptionSwitch_->setChecked(false);
  workingCopy_->Refresh();
  // Binds the copy again under its new channel name and takes the values at once, so the preview
  // does not wait for the next run of the timer.
  if (DataSource* own = workingCopy_->source()) {
    workingCopy_->BindSource(*own);
    workingCopy_->TakeValues(*own);
  }
}

// textChanged is raised for text set by code as well as for typing. The other handlers therefore
// need only fill the entry, and the title and the copy's caption follow.
void DisplayElementSettingsPage::OnCaptionChanged() {
  SetTitle(SettingsTitlePrefix + TextOf(*captionEntry_));
  if (!workingCopy_) return;
  workingCopy_->SetCaption(TextOf(*captionEntry_));
  workingCopy_->Refresh();
}

// Switching on keeps the text in the entry as the start of the custom caption. Switching off drops
// it for the channel name and locks the entry.
void DisplayElementSettingsPage::OnCustomCaptionToggled() {
  const bool custom = customCaptionSwitch_->isChecked();
  captionEntry_->setEnabled(custom);
  if (!workingCopy_) return;
  if (custom) {
    workingCopy_->SetCaption(TextOf(*captionEntry_));
  } else {
    workingCopy_->SetCaption(workingCopy_->channelName());
    captionEntry_->setText(Q(workingCopy_->caption()));
  }
  workingCopy_->Refresh();
}

void DisplayElementSettingsPage::OnDecimalsChanged() {
  const int decimals = decimalsPicker_->SelectedIndex();
  // An index below zero means that nothing is selected, and the copy keeps the decimals it has.
  if (!workingCopy_ || decimals < 0) return;
  workingCopy_->SetDecimals(decimals);
  workingCopy_->Refresh();
}

void DisplayElementSettingsPage::OnScaleChanged() {
  const std::optional<double> scale = NumberText::Parse(TextOf(*scaleEntry_));
  // Runs on every keystroke, so unfinished input is normal: typing 0.5 passes through 0, which is
  // skipped. The copy keeps its last usable scale, and SaveRefusal checks the entry itself at
  // Save.
  if (!workingCopy_ || !scale || !std::isfinite(*scale) || !(*scale > 0)) return;
  workingCopy_->SetTextScale(*scale);
  workingCopy_->Refresh();
}

void DisplayElementSettingsPage::OnColorSetChanged() {
  if (!workingCopy_) return;
  workingCopy_->ApplyColorSet(primarySetRadio_->isChecked());
  workingCopy_->Refresh();
  // While Load selects the kind, neither button is checked yet. The swatches then stay as they are
  // until Load checks one of the buttons.
  if (primarySetRadio_->isChecked() || secondarySetRadio_->isChecked()) {
    fillSwatch_->SetBackgroundColor(workingCopy_->fillColor());
    textSwatch_->SetBackgroundColor(workingCopy_->textColor());
    frameSwatch_->SetBackgroundColor(workingCopy_->frameColor());
  }
}

// The message does not tell which swatch was changed, so all three are read back. It can also come
// from a picker opened for another colour box; the swatches are then unchanged, and reading them
// alters nothing.
void DisplayElementSettingsPage::OnColorChosen() {
  if (!workingCopy_) return;
  workingCopy_->SetFillColor(fillSwatch_->BackgroundColor());
  workingCopy_->SetTextColor(textSwatch_->BackgroundColor());
  workingCopy_->SetFrameColor(frameSwatch_->BackgroundColor());
  workingCopy_->Refresh();
}

void DisplayElementSettingsPage::OnPreviewToggled() {
  previewHost_->setVisible(previewSwitch_->isChecked());
}

void DisplayElementSettingsPage::OnPreviewSizeChanged() {
  // The copy gets the largest rectangle of the element's proportions that fits the room. With a
  // host 400 wide, a viewport 310 high and an element of 100 by 200, the room is 300 high and the
  // ratio 2, so the width is the smaller of 400 and 150. The copy becomes 150 by 300 at x 125, in
  // a host 310 high.
  const int roomWidth = previewHost_->width();
  const int roomHeight = scroll_->viewport()->height() - 2 * kPreviewPadding;
  // An element that had no size on its screen is shown square.
  const bool sized = editedWidth_ > 0 && editedHeight_ > 0;
  const double ratio = sized ? editedHeight_ / editedWidth_ : 1.0;
  // A viewport lower than the padding makes the room negative; the width then becomes 0.
  const double width = std::max(0.0, std::min<double>(roomWidth, roomHeight / ratio));
  const auto copyWidth = static_cast<int>(width);
  const auto copyHeight = static_cast<int>(width * ratio);
  const int hostHeight = copyHeight + 2 * kPreviewPadding;
  // Setting the height resizes the host, which leads back here through eventFilter. The result
  // does not depend on the host's height, so the second pass finds it right and the loop ends.
  if (previewHost_->height() != hostHeight) previewHost_->setFixedHeight(hostHeight);
  if (workingCopy_) {
    workingCopy_->setGeometry((roomWidth - copyWidth) / 2, kPreviewPadding, copyWidth, copyHeight);
  }
}

void DisplayElementSettingsPage::OnSizeAllocated(QSize size) {
  if (size.width() == lastWidth_ && size.height() == lastHeight_) return;
  lastWidth_ = size.width();
  lastHeight_ = size.height();
  // A square page counts as upright and gets its columns one above the other.
  mainStack_->setDirection(size.width() > size.height() ? QBoxLayout::LeftToRight
                                                        : QBoxLayout::TopToBottom);
}

bool DisplayElementSettingsPage::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == previewHost_ || watched == scroll_->viewport()) &&
      event->type() == QEvent::Resize) {
    OnPreviewSizeChanged();
  }
  // The event is only observed: it goes on to the base class, and the widgets still handle their
  // own resize.
  return Page::eventFilter(watched, event);
}

void DisplayElementSettingsPage::OnPreviewTimer() {
  if (!workingCopy_ || closed_) return;
  DataSource* source = EditedSource();
  if (source == nullptr) return;
  // The copy stands on no screen, so no list of names rebinds it: bind before taking values.
  workingCopy_->BindSource(*source);
  workingCopy_->TakeValues(*source);
}

// ---- Save, Cancel and the end of the page -------------------------------------------------------

void DisplayElementSettingsPage::Quiesce() {
  // Runs several times on the way out, from Save, Close, the container's end and the destructor,
  // so ending what has already ended must stay harmless.
  timer_.End();
  colorChosen_.End();
}

void DisplayElementSettingsPage::ShowError(const std::string& message) {
  if (services_.dialogs != nullptr) {
    services_.dialogs->ShowAlert(ErrorAlertTitle, message, AcknowledgeButtonText);
  }
}

// Returns the first reason against saving, in the order channel, caption, scale, panel. An empty
// text means that Save may go on.
std::string DisplayElementSettingsPage::SaveRefusal() const {
  for (const QLineEdit* entry : {channelEntry_, captionEntry_}) {
    if (std::string refusal = EntryChecks::Text(*entry); !refusal.empty()) return refusal;
  }
  std::string refusal = EntryChecks::PositiveNumber(*scaleEntry_);
  if (refusal.empty() && panel_) refusal = panel_->SaveRefusal();
  return refusal;
}

void DisplayElementSettingsPage::OnSaveClicked() {
  if (closed_ || !workingCopy_) return;
  // Checked before anything changes: a refused Save leaves the page open and writes nothing.
  if (const std::string refusal = SaveRefusal(); !refusal.empty()) {
    if (services_.dialogs != nullptr) {
      services_.dialogs->ShowAlert(EntryRefusedTitle, refusal, AcknowledgeButtonText);
    }
    return;
  }
  GuardedHandler guard(*services_.dialogs);
  guard.Run([this] {
    // The panel's entries go into the copy first, then the copy writes its kind settings, and only
    // then is the final element made from it. A different order would leave late edits out. An
    // exception up to this point leaves the element on the screen as it was.
    if (panel_) panel_->Apply();
    workingCopy_->WriteKindSettings();
    std::unique_ptr<DisplayElement> final = workingCopy_->CopyAsKind(workingCopy_->kind());
    // Replacing destroys the edited element: nothing of the page may reach it afterwards.
    Quiesce();
    // The page's own pointer is cleared before the swap, so nothing can follow it to the destroyed
    // element; the local pointers serve the one call.
    DisplayElement* edited = editedElement_;
    PaneContainer* container = container_;
    editedElement_ = nullptr;
    // Without an element or a container, or when the container refuses the swap, the user gets a
    // message and the profile is not written.
    if (edited == nullptr || container == nullptr ||
        !container->ReplaceElement(*edited, std::move(final))) {
      ShowError(ElementGoneText);
    } else if (profile_ != nullptr) {
      profile_->Save();
    }
  });
  // After a failure the element stays replaced in memory like any unsaved change; the page closes.
  Close();
}

// Nothing has to be undone, because the edits went only to the working copy.
void DisplayElementSettingsPage::OnCancelClicked() {
  Close();
}

void DisplayElementSettingsPage::Close() {
  Quiesce();
  // The page can be asked to close more than once, for instance when the container goes after a
  // Save. The flag lets only the first call reach the navigation, and it also stops later Saves
  // and timer runs.
  if (closed_) return;
  closed_ = true;
  if (services_.navigation != nullptr) CloseModal(*services_.navigation);
}

// Runs from the QObject destructor of the container, when its PaneContainer part no longer exists,
// so nothing here may call it.
void DisplayElementSettingsPage::OnContainerGone() {
  // The screen went (the display is being torn down): the copy and the panel point into it.
  Quiesce();
  // The panel goes before the copy it points at, as in OnKindChanged.
  DropPanel();
  ShowCopy(nullptr);
  editedElement_ = nullptr;
  Close();
}
