#pragma once

#include <string>

#include <QWidget>

#include "config/SourceRef.h"
#include "link/LinkState.h"

class DataSource;
class SourceEditorPage;

// The part of the source editor that shows and edits the settings of one kind of data source and
// watches it live: bound once, refreshed by the editor's timer, then applied (Save) or restored
// (Cancel). The base announces every change of the source's link state with
// SourceChangedMessage<SourcePanel>. The panel keeps its source only weakly: a
// destroyed source is never touched.
class SourcePanel : public QWidget {
  Q_OBJECT

 public:
  explicit SourcePanel(SourceEditorPage& ownerPage, QWidget* parent = nullptr);

  // Binds the panel and remembers the source's name for Restore.
  virtual void SetSource(DataSource& source);
  // Announces a change of the source's link state since the last refresh.
  virtual void Refresh();
  // Writes the panel's settings into the source; true when something differed.
  virtual bool Apply();
  // Puts the source's values of binding time back; the base restarts nothing.
  virtual void Restore();
  // The alert's message when an entry of the panel cannot be saved as it stands (it names the
  // entry); "" when the editor may save. Nothing in the base.
  virtual std::string SaveRefusal() const { return {}; }
  // On Save, after SaveRefusal: applies what the panel otherwise applies at once (the protocol
  // panel's port) when its entry was edited and not applied. False when that was refused or
  // failed, which the panel shows as its own control would, and the editor stays open. True in
  // the base.
  virtual bool ApplyPending() { return true; }

  SourceEditorPage& OwnerPage() const { return ownerPage_; }

 protected:
  // The bound source; null before binding and once it has been destroyed.
  DataSource* source() const { return source_.get(); }
  const std::string& originalName() const { return originalName_; }

 private:
  SourceEditorPage& ownerPage_;
  SourceRef<DataSource> source_;
  std::string originalName_;
  LinkState lastState_ = LinkState::Off;
};
