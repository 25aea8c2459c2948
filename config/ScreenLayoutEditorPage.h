#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPointer>

#include "display/PaneContainer.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"

class Canvas;
class CanvasView;
class LayoutEditorView;
class PageScrollArea;
class Picker;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;

// The modal page on which the user edits one screen: its name, layout kind and orientation option
// and, in the division editor of the chosen kind, its panes, elements and weights, with a drawn
// preview. The head's page wiring makes one and re-uses it: Setup before every push.
//
// The page works on a detached working copy of the screen and never changes the shown screen until
// Save, which has the display put the rebuilt screen in place of the old one and save the profile
// once. Save and Cancel report through ScreenEditedMessage, drop the screen, the working copy and
// the editor, and pop the page; each acts once per Setup. A Save whose profile cannot be written
// leaves everything as it was, shows an error alert and keeps the page open. UI thread only.
class ScreenLayoutEditorPage : public Page {
  Q_OBJECT

 public:
  // Width of the form column, in layout units.
  static constexpr int FormWidth = 240;
  // Padding of the form, the preview holder and the editor host; also the form's spacing.
  static constexpr int Padding = 10;

  // The display's screen replacement: puts the detached `replacement` in place of `old` and saves
  // the profile once; returns the placed screen, or null when nothing was replaced. May throw.
  using ScreenReplacer =
      std::function<PaneContainer*(PaneContainer& old, std::unique_ptr<PaneContainer> replacement)>;

  // `services` (hub, dialogs; navigation may be null) must outlive the page, and so must what
  // `replaceScreen` reaches.
  ScreenLayoutEditorPage(ScreenReplacer replaceScreen, PlatformServices services,
                         QWidget* parent = nullptr);
  ~ScreenLayoutEditorPage() override;

  // Prepares the page for `screen`, one of the display's screens (new: made just before).
  void Setup(PaneContainer& screen, bool isNew);

  void OnSaveClicked();
  void OnCancelClicked();
  // A new editor of the chosen kind over the working copy; earlier choices are dropped.
  void OnKindChanged();
  // Sends the chosen option at once (none while no option is selected).
  void OnOrientationChanged();
  void OnPreviewPaintSurface(Canvas& canvas);
  // Sizes the form row and the preview; applies only what changed, so it cannot feed itself
  // through the layout it changes.
  void OnSizeChanged();

  // ---- State, for the head and for tests ----
  // -1 while editing; after Save or Cancel the code that was sent.
  int resultCode() const { return resultCode_; }
  bool isNew() const { return isNew_; }
  PaneContainer* screen() const { return screen_; }
  PaneContainer* workingCopy() const { return workingCopy_.get(); }
  LayoutEditorView* editor() const { return editor_; }
  QLineEdit& nameEntry() const { return *nameEntry_; }
  Picker& kindPicker() const { return *kindPicker_; }
  Picker& orientationPicker() const { return *orientationPicker_; }
  CanvasView& previewSurface() const { return *previewSurface_; }
  QGridLayout& editorHost() const { return *editorHost_; }
  QGridLayout& mainGrid() const { return *mainGrid_; }
  QWidget& formStack() const { return *formWidget_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  // The kind and option that Save writes: the pickers' choice, or the screen's own number while
  // the picker shows none (a number outside 0 to 2 that a hand-edited file holds).
  int ChosenKind() const;
  int ChosenOrientation() const;
  // Sends the outcome, forgets the screen, drops the working copy and the editor, and pops the
  // page when it is on top.
  void Close(int code, PaneContainer* screen);
  void DropEditing();
  void SendResult(int code, PaneContainer* screen);
  void SendOrientation(int option);

  ScreenReplacer replaceScreen_;
  PlatformServices services_;
  QPointer<PaneContainer> screen_;
  std::unique_ptr<PaneContainer> workingCopy_;
  // A Qt child of the editor host's widget; replaced on every kind change.
  LayoutEditorView* editor_ = nullptr;
  int resultCode_ = -1;
  bool isNew_ = false;
  int storedKind_ = 0;
  int storedOrientation_ = 0;

  PageScrollArea* scrollView_ = nullptr;
  QWidget* content_ = nullptr;
  QGridLayout* mainGrid_ = nullptr;
  QWidget* formWidget_ = nullptr;
  QVBoxLayout* formStack_ = nullptr;
  QLineEdit* nameEntry_ = nullptr;
  Picker* kindPicker_ = nullptr;
  Picker* orientationPicker_ = nullptr;
  QWidget* previewHolder_ = nullptr;
  CanvasView* previewSurface_ = nullptr;
  QWidget* editorHostWidget_ = nullptr;
  QGridLayout* editorHost_ = nullptr;
};
