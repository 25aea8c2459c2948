#include "config/ScreenLayoutEditorPage.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "config/ColumnsLayoutEditor.h"
#include "config/ConfigTexts.h"
#include "config/PreviewSizing.h"
#include "config/RowsLayoutEditor.h"
#include "config/UniformLayoutEditor.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/EntryChecks.h"
#include "display/GuardedHandler.h"
#include "display/HubMessages.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ScreenEditedResult.h"
#include "platform/accessibility/HeldAccessibleEvents.h"
#include "platform/controls/PageScrollArea.h"
#include "platform/controls/Picker.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Dialogs.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/MessageHub.h"

namespace {

// The pickers' items by number: layout kinds and orientation options 0 to 2.
constexpr int kChoiceCount = 3;

bool IsChoice(int number) {
  return number >= 0 && number < kChoiceCount;
}

std::unique_ptr<LayoutEditorView> MakeEditor(int kindIndex, PaneContainer& container,
                                             CanvasView& surface) {
  switch (kindIndex) {
    case static_cast<int>(LayoutKind::Rows):
      return std::make_unique<RowsLayoutEditor>(container, surface);
    case static_cast<int>(LayoutKind::Columns):
      return std::make_unique<ColumnsLayoutEditor>(container, surface);
    default:
      return std::make_unique<UniformLayoutEditor>(container, surface);
  }
}

// Spaces become ScreenNameSpaceReplacement; an empty name becomes UnnamedScreenText.
std::string SavedName(std::string name) {
  if (name == EmptyText) return UnnamedScreenText;
  std::string saved;
  for (char c : name) {
    if (c == ' ') {
      saved += ScreenNameSpaceReplacement;
    } else {
      saved += c;
    }
  }
  return saved;
}

}  // namespace

ScreenLayoutEditorPage::ScreenLayoutEditorPage(ScreenReplacer replaceScreen,
                                               PlatformServices services, QWidget* parent)
    : Page(parent), replaceScreen_(std::move(replaceScreen)), services_(services) {
  BuildLayout();
}

ScreenLayoutEditorPage::~ScreenLayoutEditorPage() {
  // The editor refers to the working copy: it goes first.
  DropEditing();
}

void ScreenLayoutEditorPage::BuildLayout() {
  SetTitle(NewScreenTitle);
  SetCancelControl(*AddToolbarItem(CancelItemObjectName, CancelButtonText,
                                   ToolbarItemOrder::Primary, [this] { OnCancelClicked(); }));
  SetConfirmControl(*AddToolbarItem(SaveItemObjectName, ConfirmButtonText,
                                    ToolbarItemOrder::Primary, [this] { OnSaveClicked(); }));

  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  scrollView_ = new PageScrollArea(this);
  scrollView_->setObjectName("scrollView");
  scrollView_->setFrameShape(QFrame::NoFrame);
  pageLayout->addWidget(scrollView_);

  content_ = new QWidget;
  content_->setObjectName("editorContent");
  WidgetColors::SetBackgroundColor(*content_, Color::FromHex(EditorBackgroundColorText));
  mainGrid_ = new QGridLayout(content_);
  mainGrid_->setContentsMargins(0, 0, 0, 0);
  mainGrid_->setSpacing(0);

  formWidget_ = new QWidget(content_);
  formWidget_->setObjectName("formStack");
  formWidget_->setFixedWidth(FormWidth);
  formStack_ = new QVBoxLayout(formWidget_);
  formStack_->setContentsMargins(Padding, Padding, Padding, Padding);
  formStack_->setSpacing(Padding);
  formStack_->setAlignment(Qt::AlignTop);
  const auto addCaption = [this](const char* text, const char* name) {
    auto* label = new QLabel(text, formWidget_);
    label->setObjectName(name);
    formStack_->addWidget(label);
    return label;
  };
  const auto addPicker = [this](const char* title, const char* name,
                                std::initializer_list<const char*> items) {
    auto* picker = new Picker(formWidget_);
    picker->setObjectName(name);
    picker->setAccessibleName(title);
    picker->setPlaceholderText(title);
    for (const char* item : items) picker->AddItem(item);
    formStack_->addWidget(picker);
    return picker;
  };
  addCaption(ScreenNameCaption, "nameCaption");
  nameEntry_ = new QLineEdit(formWidget_);
  nameEntry_->setObjectName("nameEntry");
  nameEntry_->setAccessibleName(ScreenNameCaption);
  formStack_->addWidget(nameEntry_);
  // Readers take each caption as its control's label.
  QLabel* kindCaption = addCaption(LayoutKindCaption, "kindCaption");
  kindPicker_ =
      addPicker(LayoutKindCaption, "kindPicker", {UniformKindText, RowsKindText, ColumnsKindText});
  kindCaption->setBuddy(kindPicker_);
  QLabel* orientationCaption = addCaption(OrientationCaption, "orientationCaption");
  orientationPicker_ = addPicker(OrientationCaption, "orientationPicker",
                                 {LandscapeOptionText, PortraitOptionText, FreeOptionText});
  orientationCaption->setBuddy(orientationPicker_);
  connect(kindPicker_, &Picker::selectedIndexChanged, this, [this] { OnKindChanged(); });
  connect(orientationPicker_, &Picker::selectedIndexChanged, this,
          [this] { OnOrientationChanged(); });
  mainGrid_->addWidget(formWidget_, 0, 0, Qt::AlignTop);

  previewHolder_ = new QWidget(content_);
  previewHolder_->setObjectName("previewHolder");
  auto* holderStack = new QVBoxLayout(previewHolder_);
  holderStack->setContentsMargins(Padding, Padding, Padding, Padding);
  previewSurface_ = new CanvasView(previewHolder_);
  previewSurface_->setObjectName("previewSurface");
  previewSurface_->setAccessibleName(LayoutKindCaption);
  // The preview only shows what the pickers set; a Tab stop on it would say nothing new.
  previewSurface_->setFocusPolicy(Qt::NoFocus);
  previewSurface_->setFixedSize(0, 0);
  previewSurface_->SetPaintHandler(
      [this](Canvas& canvas, int, int) { OnPreviewPaintSurface(canvas); });
  holderStack->addWidget(previewSurface_, 0, Qt::AlignLeft | Qt::AlignTop);
  holderStack->addStretch(1);
  mainGrid_->addWidget(previewHolder_, 0, 1);

  editorHostWidget_ = new QWidget(content_);
  editorHostWidget_->setObjectName("editorHost");
  editorHost_ = new QGridLayout(editorHostWidget_);
  editorHost_->setContentsMargins(Padding, Padding, Padding, Padding);
  mainGrid_->addWidget(editorHostWidget_, 1, 0, 1, 2);
  mainGrid_->setColumnStretch(1, 1);
  mainGrid_->setRowStretch(1, 1);

  scrollView_->setWidget(content_);
  connect(this, &Page::sizeChanged, this, [this] { OnSizeChanged(); });
  content_->installEventFilter(this);
}

bool ScreenLayoutEditorPage::eventFilter(QObject* watched, QEvent* event) {
  // The scroll view's content laid out anew: the page's layout-changed event.
  if (watched == content_ && event->type() == QEvent::LayoutRequest) OnSizeChanged();
  return Page::eventFilter(watched, event);
}

void ScreenLayoutEditorPage::Setup(PaneContainer& screen, bool isNew) {
  // The page is prepared before it is shown: a reader needs no telling of the names and items of
  // its controls, the editor's hundreds of pickers and the working copy's elements (it reads them
  // when it gets there), and working through them would hold back its first words on the page.
  const HeldAccessibleEvents unseen(&HeldAccessibleEvents::InHiddenWindow);
  DropEditing();
  // The push that follows would enable the page, which a closed one is not, and enabling tells a
  // listening reader of every control inside, the editor's too: enabled here, it tells nothing.
  setEnabled(true);
  isNew_ = isNew;
  screen_ = &screen;
  storedKind_ = screen.kind();
  storedOrientation_ = screen.orientation();
  nameEntry_->setText(QString::fromStdString(screen.name()));
  // A picker whose selection changes runs its handler now. The kind picker's finds no working
  // copy yet and builds nothing: an editor built there would be dropped at once below, and every
  // control it made told to a listening reader. A number outside the items selects none.
  kindPicker_->SetSelectedIndex(IsChoice(storedKind_) ? storedKind_ : -1);
  workingCopy_ = screen.CopyAsKind(storedKind_);
  // The orientation one sends the screen's own option (none for a number outside the items).
  orientationPicker_->SetSelectedIndex(IsChoice(storedOrientation_) ? storedOrientation_ : -1);
  resultCode_ = -1;
  SetTitle(isNew ? std::string(NewScreenTitle) : EditScreenTitlePrefix + screen.name());
  // One editor of the chosen kind over the fresh copy.
  OnKindChanged();
}

int ScreenLayoutEditorPage::ChosenKind() const {
  const int index = kindPicker_->SelectedIndex();
  return index >= 0 ? index : storedKind_;
}

int ScreenLayoutEditorPage::ChosenOrientation() const {
  const int index = orientationPicker_->SelectedIndex();
  return index >= 0 ? index : storedOrientation_;
}

void ScreenLayoutEditorPage::OnKindChanged() {
  // Between uses there is nothing to edit.
  if (!workingCopy_) return;
  // No editor writes into the working copy before Save, which rebuilds the screen with the chosen
  // kind: the new editor starts over the same copy, still holding the screen's divisions as they
  // were stored, and its display elements are not built again.
  std::unique_ptr<LayoutEditorView> editor =
      MakeEditor(kindPicker_->SelectedIndex(), *workingCopy_, *previewSurface_);
  editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  delete editor_;
  editor_ = editor.release();
  editorHost_->addWidget(editor_, 0, 0);
  // Made last, the editor's controls would come after the bar's items.
  UpdateTabOrder();
}

void ScreenLayoutEditorPage::OnOrientationChanged() {
  if (!workingCopy_) return;
  const int option = orientationPicker_->SelectedIndex();
  if (IsChoice(option)) SendOrientation(option);
}

void ScreenLayoutEditorPage::OnPreviewPaintSurface(Canvas& canvas) {
  if (editor_) {
    editor_->Draw(canvas);
  } else {
    canvas.Clear(DefaultFillColor);
  }
}

void ScreenLayoutEditorPage::OnSizeChanged() {
  PreviewSizing::Measures measures;
  measures.pageWidth = width();
  measures.pageHeight = height();
  measures.formWidth = FormWidth;
  // Size hints, not current heights: the row set here must not feed back into what it measures.
  for (int i = 0; i < formStack_->count(); ++i) {
    if (QWidget* child = formStack_->itemAt(i)->widget()) {
      measures.formChildHeights.push_back(child->sizeHint().height());
    }
  }
  measures.formPaddingTop = Padding;
  measures.formPaddingBottom = Padding;
  measures.holderPaddingLeft = Padding;
  measures.holderPaddingRight = Padding;
  const PreviewSizing sizing = PreviewSizing::Compute(measures);

  const int rowHeight = static_cast<int>(std::lround(sizing.formRowHeight));
  if (mainGrid_->rowMinimumHeight(0) != rowHeight) mainGrid_->setRowMinimumHeight(0, rowHeight);
  const QSize preview(static_cast<int>(std::lround(sizing.previewWidth)),
                      static_cast<int>(std::lround(sizing.previewHeight)));
  if (previewSurface_->minimumSize() != preview || previewSurface_->maximumSize() != preview) {
    previewSurface_->setFixedSize(preview);
  }
}

void ScreenLayoutEditorPage::OnSaveClicked() {
  if (!workingCopy_ || !editor_) return;
  if (!screen_) {
    // The screen went away under the page: there is nothing left to replace.
    Close(isNew_ ? ScreenEditedResult::NewScreenAbandoned : ScreenEditedResult::ScreenSaved,
          nullptr);
    return;
  }
  // Checked before anything changes: the page stays open with the user's choices.
  if (const std::string refusal = EntryChecks::Text(*nameEntry_); !refusal.empty()) {
    services_.dialogs->ShowAlert(EntryRefusedTitle, refusal, AcknowledgeButtonText);
    return;
  }
  PaneContainer* placed = nullptr;
  // A failure (a profile that cannot be written) is shown; nothing was replaced, so the page stays
  // open with the user's choices.
  const bool saved = GuardedHandler(*services_.dialogs).Run([this, &placed] {
    const std::string name = SavedName(nameEntry_->text().toStdString());
    nameEntry_->setText(QString::fromStdString(name));
    workingCopy_->SetName(name);
    workingCopy_->SetKind(ChosenKind());
    workingCopy_->SetOrientation(ChosenOrientation());
    editor_->Apply();
    std::unique_ptr<PaneContainer> rebuilt = workingCopy_->CopyAsKind(workingCopy_->kind());
    // Every element knows its channel's position before the first value arrives.
    for (const auto& pane : rebuilt->panes()) {
      for (DisplayElement* element : pane->elements()) element->BindOwnSource();
    }
    placed = replaceScreen_(*screen_, std::move(rebuilt));
  });
  if (!saved) return;
  // The rebuilt screen stands in for the edited one, which is gone.
  Close(isNew_ ? ScreenEditedResult::NewScreenSaved : ScreenEditedResult::ScreenSaved, placed);
}

void ScreenLayoutEditorPage::OnCancelClicked() {
  if (!workingCopy_) return;
  Close(isNew_ ? ScreenEditedResult::NewScreenAbandoned : ScreenEditedResult::ScreenSaved, screen_);
}

void ScreenLayoutEditorPage::Close(int code, PaneContainer* screen) {
  resultCode_ = code;
  DropEditing();
  SendResult(code, screen);
  if (services_.navigation != nullptr) CloseModal(*services_.navigation);
}

void ScreenLayoutEditorPage::DropEditing() {
  delete editor_;
  editor_ = nullptr;
  workingCopy_.reset();
  screen_ = nullptr;
  if (previewSurface_ != nullptr) previewSurface_->InvalidateSurface();
}

void ScreenLayoutEditorPage::SendResult(int code, PaneContainer* screen) {
  services_.hub->Send(ScreenEditedMessage, *this, ScreenEditedResult{screen, code});
}

void ScreenLayoutEditorPage::SendOrientation(int option) {
  services_.hub->Send(OrientationOptionChangedMessage, *this, std::to_string(option));
}
