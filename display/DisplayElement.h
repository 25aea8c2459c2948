#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/drawing/Color.h"
#include "platform/services/Subscription.h"

class Canvas;
class CanvasView;
class DataSource;
class PaneContainer;
class Profile;
class ScreenHost;

// The base of every display element: one rectangle of a screen that shows one channel of one data
// source on its own canvas. It owns the element's XML section and the common attributes in it, the
// binding to a source (by id) and a channel (by its position in the source's names), the current
// value and text, the number pattern, the two colour sets, the paint pass and the two gestures.
//
// Construction has two steps: the constructor builds the view only; Initialize (run by the
// factories through Make) reads the settings and calls the hooks, so a kind's overrides are
// reached. A kind reads its own attributes in ReadKindSettings and writes them in
// WriteKindSettings; it must reach its XML only through settings(), which moves when a detached
// copy is placed into the profile.
class DisplayElement : public QWidget {
  Q_OBJECT
 public:
  // The largest number of decimals a number pattern gets; larger settings are kept but clamped.
  static constexpr int MaxDecimals = 15;
  // The padding around the canvas, in which the frame colour shows.
  static constexpr int FramePadding = 5;

  DisplayElement(pugi::xml_node settings, PaneContainer& container);
  ~DisplayElement() override;

  // Builds and initialises an element of kind K (the two steps of construction).
  template <class K>
  static std::unique_ptr<K> Make(pugi::xml_node settings, PaneContainer& container) {
    auto element = std::make_unique<K>(settings, container);
    element->Initialize();
    return element;
  }
  // Reads the common settings, runs OnNoValue, applies the colour set, subscribes to
  // ElementRefreshMessage and then runs ReadKindSettings. A failure while reading shows an alert
  // and keeps what was read; the element stays usable.
  void Initialize();

  // ---- Hooks and virtual operations ----
  // Writes the kind's own fields into settings(); the settings page calls it before copying.
  virtual void WriteKindSettings() {}
  // Reads the kind's own attributes from settings(); runs at the end of Initialize.
  virtual void ReadKindSettings() {}
  // A new element of `code` over a detached clone of settings() (the copy owns the clone).
  virtual std::unique_ptr<DisplayElement> CopyAsKind(int code);
  virtual void CopySettingsFrom(const DisplayElement& other);
  virtual void BindSource(DataSource& source);
  virtual void TakeValues(DataSource& source);
  // BindSource with the element's own source, when it has one.
  void BindOwnSource();
  // The element has no valid value (also from Initialize, before ReadKindSettings).
  virtual void OnNoValue() {}
  // Text sizes and positions from ImageWidth/ImageHeight; also runs before the first paint (both
  // 0) and before ReadKindSettings, so overrides must do nothing while the size is 0. Overrides
  // call the base first.
  virtual void Layout();
  // value() and text() were just stored. On a hidden screen it runs when the screen is shown
  // (only the latest value), unless FormatsWhileHidden.
  virtual void OnValueChanged() {}
  // Whether OnValueChanged and OnNoValue must run for every value also while the screen is
  // hidden (a kind whose reaction reaches beyond its own drawing).
  virtual bool FormatsWhileHidden() const { return false; }
  // The part of the surface (pixels) that OnValueChanged and OnNoValue can change; an empty
  // rectangle stands for the whole surface.
  virtual QRect ValueArea() const { return QRect(); }
  // Overrides call the base first (clear with fillColor, first layout), then draw.
  virtual void Draw(Canvas& canvas);
  // The double tap.
  virtual void OnTapped();
  virtual void SetDecimals(int decimals);
  virtual int decimals() const { return decimals_; }
  virtual void SetFillColor(const Color& color);
  virtual Color fillColor() const { return fillColor_; }
  virtual void SetTextColor(const Color& color);
  virtual Color textColor() const { return textColor_; }
  virtual void SetFrameColor(const Color& color);
  virtual Color frameColor() const { return frameColor_; }

  // ---- Settings (each rewrites its attribute at once; none saves the file) ----
  void SetChannelName(const std::string& name);
  void SetCaption(const std::string& caption);
  void SetKind(int kind);
  void SetWeight(int weight);
  // Binds to the source with this id (none when the profile has none); the channel position is
  // found again only at the next BindSource or refresh message.
  void SetSourceId(int id);
  void SetTextScale(double scale);
  // Throws std::invalid_argument when the node is not an XML element.
  void SetSettings(pugi::xml_node settings);
  // Plain setters: the field only.
  void SetText(std::string text) { text_ = std::move(text); }
  void SetSettingsEnabled(bool enabled) { settingsEnabled_ = enabled; }

  // ---- Value road ----
  // A value by channel name, whatever source the element is bound to.
  void SetValue(const std::string& text, double value);
  // Lays out and redraws when the canvas view is larger than 1 x 1.
  void Refresh();
  // Runs what a hidden element put off for its latest value.
  void CatchUpValue();
  // Forget the last paint pass: no redraw requests until the next one.
  void ReleaseCanvas() { painted_ = false; }
  void ApplyColorSet(bool primary);

  // ---- Settings page and gestures ----
  void OpenSettings();
  void OnSecondGesture();
  void OnRefreshMessage(bool hasArgument);
  // The element's view changed size: Layout again (with the surface size of the last paint; the
  // next paint brings the new size's layout).
  void OnLayoutSizeChanged() { Layout(); }

  // ---- The detached copy ----
  // Takes ownership of the scratch document that holds settings() of a detached copy.
  void AdoptDocument(std::unique_ptr<pugi::xml_document> document);
  bool detached() const { return scratch_ != nullptr; }
  // Re-points the element to its placed section and drops the scratch document.
  void Place(pugi::xml_node placed);

  // ---- Getters ----
  PaneContainer& container() const { return *container_; }
  ScreenHost& page() const { return *page_; }
  pugi::xml_node settings() const { return settings_; }
  Profile* profile() const { return profile_; }
  // The source of the profile whose id is sourceId(); null when none. Looked up on each call, so
  // a source removed from the profile is never reached through a stale pointer.
  DataSource* source() const;
  // The bound source's channel names; null while the element has no source.
  const std::vector<std::string>* channelNames() const;
  const std::string& channelName() const { return channelName_; }
  const std::string& text() const { return text_; }
  const std::string& caption() const { return caption_; }
  const std::string& numberFormat() const { return numberFormat_; }
  double value() const { return value_; }
  int kind() const { return kind_; }
  int weight() const { return weight_; }
  int channelIndex() const { return channelIndex_; }
  int sourceId() const { return sourceId_; }
  bool settingsEnabled() const { return settingsEnabled_; }
  double textScale() const { return textScale_; }
  double textSize() const { return textSize_; }
  bool firstDraw() const { return firstDraw_; }
  bool primaryColorSet() const { return primaryColorSet_; }
  bool gestureToggle() const { return gestureToggle_; }
  bool painted() const { return painted_; }
  double lastWidth() const { return lastWidth_; }
  double lastHeight() const { return lastHeight_; }
  CanvasView& canvasView() const { return *canvasView_; }
  // Surface size of the last paint pass (0 before the first).
  double ImageWidth() const { return imageWidth_; }
  double ImageHeight() const { return imageHeight_; }
  // The decimals a pattern or placeholder uses: decimals() within 0..MaxDecimals.
  int ClampedDecimals() const;
  // "0", or "0." and one "0" per decimal.
  static std::string BuildNumberFormat(int decimals);

  // The frame padding around nothing: an element takes the room its screen gives it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The paint pass of the canvas view (public so tests and benchmarks can drive it headless).
  void OnPaintSurface(Canvas& canvas, int pixelWidth, int pixelHeight);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void SetTextSize(double size) { textSize_ = size; }
  // Asks the canvas view to redraw when the screen is visible and the element has been painted.
  void RequestRedraw();
  // RequestRedraw for what a new value (or none) changed: only the ValueArea.
  void RequestValueRedraw();
  // Runs Layout when the surface size differs from the last check.
  void CheckSize();

 private:
  // The canvas view inside the frame padding.
  void PlaceCanvas();
  // Names the canvas view for assistive tools by the caption, or by the channel without one.
  void ShowName();
  void ReadSettings();
  void ApplyFrameColor(const Color& color);
  // Tells the canvas view whether the fill covers every pixel.
  void ApplyFillOpacity();
  void WriteColor(const char* primaryName, const char* altName, const Color& color);

  PaneContainer* container_;
  ScreenHost* page_;
  pugi::xml_node settings_;
  std::unique_ptr<pugi::xml_document> scratch_;
  std::string channelName_;
  std::string text_;
  std::string caption_;
  std::string numberFormat_;
  bool painted_ = false;
  // What a hidden element has yet to run for its latest value once it is shown.
  enum class Deferred { Nothing, ValueChanged, NoValue };
  Deferred deferred_ = Deferred::Nothing;
  Profile* profile_ = nullptr;
  double imageWidth_ = 0;
  double imageHeight_ = 0;
  CanvasView* canvasView_;
  double value_ = 0;
  int kind_ = 0;
  int decimals_ = 0;
  int weight_ = 0;
  int channelIndex_ = -1;
  int sourceId_ = 0;
  bool settingsEnabled_ = true;
  Color fillColor_;
  Color textColor_;
  Color frameColor_;
  double textScale_ = 1.0;
  double textSize_ = 0;
  bool firstDraw_ = false;
  bool primaryColorSet_ = false;
  double lastWidth_ = 0;
  double lastHeight_ = 0;
  bool gestureToggle_ = false;
  Subscription refreshSubscription_;
};
