#pragma once

#include <string>

#include <QPointer>

#include "platform/drawing/Color.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"

class ColorChannelControl;
class Frame;
class QVBoxLayout;

// The modal page on which the user mixes one colour from its red, green and blue levels for a
// target view (a swatch or a band's colour box): it starts from the target's background colour,
// and Save sets the target's background to the opaque mix and sends ColorChosenMessage with it.
// Cancel changes nothing. The target is held only while it exists: Save with a destroyed target
// only closes. A new page per opening, owned by the navigation.
class ColorPickerPage : public Page {
  Q_OBJECT
 public:
  // `color` takes no part: the levels start from the target's own background colour.
  ColorPickerPage(QWidget& target, const Color& color, PlatformServices services,
                  QWidget* parent = nullptr);

  // A new picker for the target, titled `title`, pushed modally; nothing without a navigation.
  static void Open(QWidget& target, const Color& color, const std::string& title,
                   PlatformServices services);

  void UpdatePreview();
  void OnSaveClicked();
  void OnCancelClicked();

  QWidget* target() const { return target_; }
  ColorChannelControl& redControl() const { return *redControl_; }
  ColorChannelControl& greenControl() const { return *greenControl_; }
  ColorChannelControl& blueControl() const { return *blueControl_; }
  Frame& preview() const { return *preview_; }
  // The opaque colour of the three levels.
  Color Mix() const;

 private:
  void Close();

  PlatformServices services_;
  QPointer<QWidget> target_;
  ColorChannelControl* redControl_ = nullptr;
  ColorChannelControl* greenControl_ = nullptr;
  ColorChannelControl* blueControl_ = nullptr;
  QVBoxLayout* channelStack_ = nullptr;
  Frame* preview_ = nullptr;
};
