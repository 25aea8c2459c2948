/*
 * Watches one bound source by polling: a refresh compares its link state with the last one
 * announced and sends a message only when they differ.
 */
#include "config/SourcePanel.h"

#include "config/ConfigMessages.h"
#include "config/SourceEditorPage.h"
#include "link/DataSource.h"
#include "platform/services/MessageHub.h"

SourcePanel::SourcePanel(SourceEditorPage& ownerPage, QWidget* parent)
    : QWidget(parent), ownerPage_(ownerPage) {}

void SourcePanel::SetSource(DataSource& source) {
  source_ = SourceRef<DataSource>(&source);
  originalName_ = source.Name();
  // Starting from Off, the first Refresh announces a source that was already in another state when
  // bound.
  lastState_ = LinkState::Off;
}

void SourcePanel::Refresh() {
  DataSource* bound = source();
  if (bound == nullptr || bound->state() == lastState_) return;
  lastState_ = bound->state();
  ownerPage_.services().hub->Send(SourceChangedMessage<SourcePanel>, *this, bound);
}

bool SourcePanel::Apply() {
  return false;
}

void SourcePanel::Restore() {
  if (DataSource* bound = source()) bound->SetName(originalName_);
}
