#pragma once

#include <string>
#include <vector>

#include "config/SourcePanel.h"
#include "platform/controls/ListView.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Notice;
class ProtocolSource;

// The panel of the protocol kind: the port with a button that applies a new port at once
// (checked, then the source restarts on it), the accepted device id, a status line, and the
// device ids the source has seen while online; picking one puts it into the device-id entry.
class ProtocolSourcePanel : public SourcePanel {
  Q_OBJECT

 public:
  explicit ProtocolSourcePanel(SourceEditorPage& ownerPage, QWidget* parent = nullptr);

  void SetSource(DataSource& source) override;
  // Announces state changes; while online shows the seen device ids and the port listened on,
  // otherwise an empty list; a source that cannot bind its port shows Failed and the reason.
  // Each new status is told (Notice) but the first one shown after binding, which is how the
  // editor opens; after a port is applied, the next status is told even when it repeats.
  void Refresh() override;
  // Sets the device id, adopting the single id seen when the entry differs from the source's.
  bool Apply() override;
  // Puts the name, port and device id of binding time back. A source this panel restarted on a
  // port it applied is started again on its own port with the ids seen there, so it runs as it
  // did before (an enabled source listens, a disabled one stays off); any other is not
  // restarted.
  void Restore() override;
  // A port that is no whole number; a device id that is neither empty, nor digits, nor an id the
  // source holds or has shown.
  std::string SaveRefusal() const override;
  // A port typed (or set otherwise) and not applied is applied as by the apply button; a port
  // refused, or one the restarted source cannot bind, keeps the editor open.
  bool ApplyPending() override;

  // The apply button and Return in the port entry. Refuses a port outside 1024–65535, one that
  // is no number, and one another source of the source list uses, as the editor's checks see it
  // (alert, entry back to the port of binding time). The port the source has already changes
  // nothing (its run, seen ids and device id entry stay). Otherwise the source takes the port, its
  // seen ids and this panel's list are emptied together, and the source restarts. True when the
  // source has the port.
  bool OnApplyPortClicked();
  void OnDeviceIdSelected(int index);

  const std::vector<std::string>& DeviceIds() const { return deviceIds_; }
  QLineEdit& portEntry() const { return *portEntry_; }
  QLineEdit& deviceIdEntry() const { return *deviceIdEntry_; }
  QPushButton& applyPortButton() const { return *applyPortButton_; }
  QLabel& statusLabel() const { return *statusLabel_; }
  Notice& statusNotice() const { return *statusNotice_; }
  ListView<std::string>& deviceIdList() const { return *deviceIdList_; }

 private:
  void BuildLayout();
  ProtocolSource* protocolSource() const;
  void ShowDeviceIds(std::vector<std::string> ids);
  void ShowStatus(const std::string& status);
  void RefusePort(const char* message);

  SourceRef<ProtocolSource> protocolSource_;
  std::string originalDeviceId_;
  std::vector<std::string> deviceIds_;
  int originalPort_ = 0;
  // The source's seen ids at binding time, which a port applied here empties.
  std::vector<std::string> originalSeenIds_;
  // Whether this panel restarted the source on a port it applied.
  bool restarted_ = false;
  QLineEdit* portEntry_ = nullptr;
  QPushButton* applyPortButton_ = nullptr;
  QLineEdit* deviceIdEntry_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  Notice* statusNotice_ = nullptr;  // owned by the status label, its Qt parent
  // The first status after binding shows without being told, unless a port was applied.
  bool statusQuiet_ = true;
  ListView<std::string>* deviceIdList_ = nullptr;
};
