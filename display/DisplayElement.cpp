/*
 * Shows one channel of a data source on a canvas and keeps its settings in an XML node. Initialize
 * has to follow construction: it fetches the profile, reads the node and subscribes to refresh
 * messages. Values arrive through TakeValues or SetValue; while the container is hidden they are
 * stored, and unless FormatsWhileHidden says otherwise their formatting waits in deferred_ until a
 * paint or Refresh runs CatchUpValue. Each paint records the image size, and CheckSize lays out
 * again only when that size has changed.
 */
#include "display/DisplayElement.h"

#include <QMargins>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "display/DisplayAttributes.h"
#include "display/DisplayTexts.h"
#include "display/HubMessages.h"
#include "display/KindDrawing.h"
#include "display/PaneContainer.h"
#include "display/ScreenHost.h"
#include "link/DataSource.h"
#include "link/IntAttribute.h"
#include "link/Profile.h"
#include "link/SettingsText.h"
#include "platform/controls/NumberText.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/services/Device.h"
#include "platform/services/MessageHub.h"

namespace {

// Reading stops at the first setting that fails; the message names it.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// For settings without a usable default: a value that cannot be read ends ReadSettings, and the
// error text names the attribute.
int ReadRequiredInt(const pugi::xml_node& node, const char* name) {
  const std::optional<int> parsed = IntAttribute::Read(node, name).value;
  if (!parsed) throw ReadError(std::string(UnreadableIntegerText) + name);
  return *parsed;
}

}  // namespace

DisplayElement::DisplayElement(pugi::xml_node settings, PaneContainer& container)
    : container_(&container), page_(&container.page()), settings_(settings) {
  setContentsMargins(0, 0, 0, 0);
  // Placed by resizeEvent, not by a layout: a layout of each new element would make the toolkit
  // walk every event posted so far, so building many elements would cost their number squared.
  canvasView_ = new CanvasView(this);
  canvasView_->setObjectName(ElementCanvasObjectName);
  // Assistive tools read what the element shows when they ask (each value would otherwise be
  // handed to them).
  canvasView_->SetDescriptionReader([this] { return text_; });
  canvasView_->SetBackgroundColor(Color::FromHex(CanvasBackgroundColorText));
  canvasView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  PlaceCanvas();
  ApplyFrameColor(Color::FromHex(DefaultElementFrameColorText));
  canvasView_->SetPaintHandler(
      [this](Canvas& canvas, int width, int height) { OnPaintSurface(canvas, width, height); });
  connect(canvasView_, &CanvasView::doubleTapped, this, [this] { OnTapped(); });
  connect(canvasView_, &CanvasView::secondGesture, this, [this] { OnSecondGesture(); });
}

DisplayElement::~DisplayElement() {
  // The subscribed handler holds `this`, so it is ended before the fields go.
  refreshSubscription_.End();
  // The view outlives this object's fields by the deletion of the children.
  canvasView_->SetDescriptionReader({});
}

void DisplayElement::Initialize() {
  settingsEnabled_ = true;
  gestureToggle_ = false;
  // Needed before the settings are used, since source() searches this profile.
  profile_ = page_->currentProfile();
  // A bad setting is reported but does not stop the element: the fields read so far stay, and the
  // name, the subscription and the kind's own settings still follow. ReadSettings reads the
  // channel name before the numbers that can fail, so the alert can give it.
  try {
    ReadSettings();
  } catch (const std::exception& error) {
    page_->ShowAlert(
        ErrorAlertTitle,
        std::string(ElementLoadErrorText) + channelName_ + ElementLoadErrorSeparator + error.what(),
        AcknowledgeButtonText);
  }
  ShowName();
  refreshSubscription_ = page_->hub().Subscribe(
      ElementRefreshMessage,
      [this](QObject&, QObject* const& argument) { OnRefreshMessage(argument != nullptr); });
  ReadKindSettings();
}

void DisplayElement::ReadSettings() {
  if (!settings_ || settings_.type() != pugi::node_element) throw ReadError(NotAnElementText);
  // A missing attribute reads as empty text here, while a missing kind or decimals further down
  // throws.
  channelName_ = settings_.attribute(NameAttribute).value();
  caption_ = settings_.attribute(CaptionAttribute).value();
  kind_ = ReadRequiredInt(settings_, KindAttribute);
  decimals_ = ReadRequiredInt(settings_, DecimalsAttribute);
  // Stays at 1 when the attribute is missing, unreadable or not finite.
  textScale_ = 1.0;
  const std::optional<float> scale =
      NumberText::ParseFloat(settings_.attribute(TextScaleAttribute).value());
  if (scale && std::isfinite(*scale)) textScale_ = *scale;
  weight_ = IntAttribute::Read(settings_, WeightAttribute).Or(1);
  sourceId_ = IntAttribute::Read(settings_, SourceIdAttribute).Or(0);
  // -1 means not bound to a channel: TakeValues then reports no value until BindSource or a
  // refresh message looks the name up.
  channelIndex_ = -1;
  OnNoValue();
  numberFormat_ = BuildNumberFormat(ClampedDecimals());
  ApplyColorSet(page_->primaryColorSet());
  // Makes the next Draw lay out, and the zero sizes make CheckSize do so for any image that is not
  // empty.
  firstDraw_ = true;
  lastHeight_ = 0;
  lastWidth_ = 0;
}

// Three decimals give ZeroText, DecimalPoint and three more ZeroText; zero or fewer give ZeroText
// alone.
std::string DisplayElement::BuildNumberFormat(int decimals) {
  std::string format = ZeroText;
  if (decimals > 0) {
    format += DecimalPoint;
    for (int i = 0; i < decimals; ++i) format += ZeroText;
  }
  return format;
}

int DisplayElement::ClampedDecimals() const {
  // Only the format uses the limited number. decimals_ and the node keep what was given, so -2
  // formats as 0 but stays -2.
  return std::clamp(decimals_, 0, MaxDecimals);
}

DataSource* DisplayElement::source() const {
  if (profile_ == nullptr) return nullptr;
  // Looked up by id on every call instead of being kept, so a source that has left the profile is
  // no longer found. When two share the id, the last one wins.
  DataSource* match = nullptr;
  for (const auto& candidate : profile_->Sources()) {
    if (candidate && candidate->Id() == sourceId_) match = candidate.get();
  }
  return match;
}

const std::vector<std::string>* DisplayElement::channelNames() const {
  const DataSource* bound = source();
  // Points into the source, so it is valid only as long as the source is.
  return bound ? &bound->names() : nullptr;
}

// ---- Settings ----

void DisplayElement::SetChannelName(const std::string& name) {
  // The channel index is not looked up here; BindSource or a refresh message does that.
  channelName_ = name;
  WriteSetting(settings_, NameAttribute, name);
  ShowName();
}

void DisplayElement::SetCaption(const std::string& caption) {
  caption_ = caption;
  WriteSetting(settings_, CaptionAttribute, caption);
  ShowName();
}

void DisplayElement::ShowName() {
  canvasView_->setAccessibleName(
      QString::fromStdString(caption_.empty() ? channelName_ : caption_));
}

void DisplayElement::SetKind(int kind) {
  kind_ = kind;
  WriteSetting(settings_, KindAttribute, kind);
}

void DisplayElement::SetDecimals(int decimals) {
  decimals_ = decimals;
  WriteSetting(settings_, DecimalsAttribute, decimals);
  // The format is derived from the decimals and has to be rebuilt with them.
  numberFormat_ = BuildNumberFormat(ClampedDecimals());
}

void DisplayElement::SetWeight(int weight) {
  weight_ = weight;
  WriteSetting(settings_, WeightAttribute, weight);
}

void DisplayElement::SetSourceId(int id) {
  sourceId_ = id;
  WriteSetting(settings_, SourceIdAttribute, id);
  // The old index counted the channels of the previous source and could pick an unrelated one in
  // the new source.
  channelIndex_ = -1;
}

void DisplayElement::SetTextScale(double scale) {
  textScale_ = scale;
  WriteSetting(settings_, TextScaleAttribute, NumberText::Format(scale));
}

void DisplayElement::SetSettings(pugi::xml_node settings) {
  if (!settings || settings.type() != pugi::node_element) {
    throw std::invalid_argument(NotAnElementText);
  }
  // Only points to another node: the fields are not read again and nothing is written to it.
  settings_ = settings;
}

void DisplayElement::WriteColor(const char* primaryName, const char* altName, const Color& color) {
  // Writes to the set in use only, so a colour changed under the alternate set leaves the primary
  // one as it was.
  WriteSetting(settings_, primaryColorSet_ ? primaryName : altName, color.ToHex());
}

void DisplayElement::SetFillColor(const Color& color) {
  fillColor_ = color;
  WriteColor(FillColorAttribute, AltFillColorAttribute, color);
  ApplyFillOpacity();
}

void DisplayElement::ApplyFillOpacity() {
  // The paint pass clears with the fill first: an opaque fill covers every pixel.
  canvasView_->SetOpaqueSurface(!fillColor_.IsNone() && fillColor_.Alpha8() == 255);
}

void DisplayElement::SetTextColor(const Color& color) {
  textColor_ = color;
  WriteColor(TextColorAttribute, AltTextColorAttribute, color);
}

void DisplayElement::SetFrameColor(const Color& color) {
  // ApplyFrameColor shows the colour without writing it, so that the constructor and ApplyColorSet
  // can use it without touching the node.
  ApplyFrameColor(color);
  WriteColor(FrameColorAttribute, AltFrameColorAttribute, color);
}

void DisplayElement::ApplyFrameColor(const Color& color) {
  frameColor_ = color;
  WidgetColors::SetBackgroundColor(*this, color);
}

void DisplayElement::ApplyColorSet(bool primary) {
  primaryColorSet_ = primary;
  if (primary) {
    const std::string fill = settings_.attribute(FillColorAttribute).value();
    const std::string textColor = settings_.attribute(TextColorAttribute).value();
    const std::string frame = settings_.attribute(FrameColorAttribute).value();
    // In the primary set an empty attribute leaves the current colour, while the alternate set
    // below falls back to its default text.
    if (!fill.empty()) fillColor_ = Color::FromHex(fill);
    if (!textColor.empty()) textColor_ = Color::FromHex(textColor);
    if (!frame.empty()) ApplyFrameColor(Color::FromHex(frame));
  } else {
    const auto read = [this](const char* name, const char* fallback) {
      const std::string text = settings_.attribute(name).value();
      return Color::FromHex(text.empty() ? std::string(fallback) : text);
    };
    fillColor_ = read(AltFillColorAttribute, DefaultAltFillColorText);
    textColor_ = read(AltTextColorAttribute, DefaultAltTextColorText);
    ApplyFrameColor(read(AltFrameColorAttribute, DefaultAltFrameColorText));
  }
  // Known before the first paint, so that it already goes straight onto the window.
  ApplyFillOpacity();
  Refresh();
}

// ---- Copies ----

std::unique_ptr<DisplayElement> DisplayElement::CopyAsKind(int code) {
  // Kept on the heap because the copy's node lies inside this document: ownership can move to the
  // copy without moving the nodes.
  auto document = std::make_unique<pugi::xml_document>();
  const pugi::xml_node clone = document->append_copy(settings_);
  std::unique_ptr<DisplayElement> copy = page_->CreateDisplayElement(code, clone, *container_);
  // The document must live as long as the copy uses its node. When no element was made, it is
  // destroyed on return.
  if (copy) copy->AdoptDocument(std::move(document));
  return copy;
}

void DisplayElement::CopySettingsFrom(const DisplayElement& other) {
  // Goes through the setters, so this element's own node receives the values as well. The colours
  // go to the set that this element uses, whichever one the other uses.
  SetCaption(other.caption());
  SetDecimals(other.decimals());
  SetChannelName(other.channelName());
  SetKind(other.kind());
  SetWeight(other.weight());
  SetSourceId(other.sourceId());
  SetFillColor(other.fillColor());
  SetFrameColor(other.frameColor());
  SetTextColor(other.textColor());
}

void DisplayElement::AdoptDocument(std::unique_ptr<pugi::xml_document> document) {
  scratch_ = std::move(document);
}

void DisplayElement::Place(pugi::xml_node placed) {
  // Must come before the scratch document is dropped: settings_ may still point into it. If
  // `placed` is no element this throws, and the scratch document stays in use.
  SetSettings(placed);
  scratch_.reset();
}

// ---- Value road ----

void DisplayElement::BindSource(DataSource& given) {
  // Any other source is ignored, so a caller may offer each source in turn.
  if (source() != &given) return;
  channelIndex_ = KindDrawing::IndexOf(given.names(), channelName_);
}

void DisplayElement::BindOwnSource() {
  if (DataSource* own = source()) BindSource(*own);
}

void DisplayElement::CheckSize() {
  if (lastWidth_ != imageWidth_ || lastHeight_ != imageHeight_) {
    lastWidth_ = imageWidth_;
    lastHeight_ = imageHeight_;
    Layout();
  }
}

void DisplayElement::RequestRedraw() {
  // Nothing is asked for before the first paint or while hidden; OnPaintSurface catches up on the
  // stored value when a paint does come.
  if (painted_ && container_->IsShown()) canvasView_->InvalidateSurface();
}

void DisplayElement::RequestValueRedraw() {
  if (!painted_ || !container_->IsShown()) return;
  const QRect area = ValueArea();
  // An empty area stands for the whole canvas.
  if (area.isEmpty()) {
    canvasView_->InvalidateSurface();
  } else {
    canvasView_->InvalidateSurface(area);
  }
}

void DisplayElement::TakeValues(DataSource& given) {
  const DataSource* bound = source();
  // Decided once for all the outcomes below: while hidden, the outcome is only noted in deferred_
  // and neither formatted nor drawn.
  const bool defer = !FormatsWhileHidden() && !container_->IsShown();
  // Without a source of its own the element shows no value, whichever source is calling. With one,
  // it ignores the values of all others.
  if (bound == nullptr) {
    if (defer) {
      deferred_ = Deferred::NoValue;
      return;
    }
    deferred_ = Deferred::Nothing;
    OnNoValue();
    RequestValueRedraw();
    return;
  }
  if (bound != &given) return;
  CheckSize();
  const std::vector<double>& values = given.values();
  // Covers an unbound channel and a list shorter than expected: index 4 with 3 values counts as no
  // value.
  if (channelIndex_ < 0 || static_cast<std::size_t>(channelIndex_) >= values.size()) {
    if (defer) {
      deferred_ = Deferred::NoValue;
      return;
    }
    deferred_ = Deferred::Nothing;
    OnNoValue();
  } else {
    const auto index = static_cast<std::size_t>(channelIndex_);
    value_ = values[index];
    const std::vector<std::string>& texts = given.texts();
    // A list of values may run ahead of its texts: such a value comes with no text.
    if (index < texts.size()) {
      text_ = texts[index];
    } else {
      text_.clear();
    }
    // A hidden element keeps the value and formats it when shown.
    if (defer) {
      deferred_ = Deferred::ValueChanged;
      return;
    }
    // An earlier deferred outcome is out of date now and must not run at the next paint.
    deferred_ = Deferred::Nothing;
    OnValueChanged();
  }
  RequestValueRedraw();
}

void DisplayElement::CatchUpValue() {
  const Deferred deferred = deferred_;
  // Cleared before the hook runs, so a hook that leads back here finds nothing left to do. Only
  // the last outcome is kept: ten values that arrive while hidden are formatted once.
  deferred_ = Deferred::Nothing;
  if (deferred == Deferred::ValueChanged) OnValueChanged();
  if (deferred == Deferred::NoValue) OnNoValue();
}

void DisplayElement::SetValue(const std::string& text, double value) {
  // Takes the value directly, without a source or channel index, but defers under the same rule as
  // TakeValues.
  value_ = value;
  text_ = text;
  CheckSize();
  if (!FormatsWhileHidden() && !container_->IsShown()) {
    deferred_ = Deferred::ValueChanged;
    return;
  }
  deferred_ = Deferred::Nothing;
  OnValueChanged();
  RequestValueRedraw();
}

void DisplayElement::Refresh() {
  CatchUpValue();
  // A canvas without a real size has nothing to lay out or paint yet; the deferred value has been
  // dealt with either way.
  if (canvasView_->width() > 1 && canvasView_->height() > 1) {
    Layout();
    canvasView_->InvalidateSurface();
  }
}

// ---- Drawing ----

void DisplayElement::Layout() {
  // An image 600 wide and 200 high gives the smaller of 100 and 200, times 2 / 5: a text size of
  // 40.
  textSize_ = std::min(ImageHeight() / 2, ImageWidth() / 3) * 2 / 5;
}

void DisplayElement::Draw(Canvas& canvas) {
  canvas.Clear(fillColor_);
  // The clear sets every pixel; an opaque fill needs nothing beneath it.
  ApplyFillOpacity();
  // OnPaintSurface leaves out CheckSize until the first draw is done, so the first layout happens
  // here, with the image size already known.
  if (firstDraw_) {
    Layout();
    firstDraw_ = false;
  }
}

void DisplayElement::OnPaintSurface(Canvas& canvas, int pixelWidth, int pixelHeight) {
  // From now on redraw requests get through. The sizes are stored before CheckSize and Draw, which
  // work from them.
  painted_ = true;
  imageWidth_ = pixelWidth;
  imageHeight_ = pixelHeight;
  // A resize brings its layout with the paint that shows it, not only with the next value.
  if (!firstDraw_) CheckSize();
  CatchUpValue();
  // Comes after CatchUpValue, so that a value deferred while hidden is formatted before it is
  // drawn.
  Draw(canvas);
}

void DisplayElement::PlaceCanvas() {
  // The padding left free around the canvas shows this widget's own background, which is how the
  // frame colour becomes visible.
  canvasView_->setGeometry(
      rect().marginsRemoved(QMargins(FramePadding, FramePadding, FramePadding, FramePadding)));
}

QSize DisplayElement::sizeHint() const {
  return minimumSizeHint();
}

QSize DisplayElement::minimumSizeHint() const {
  // Room for the padding on both sides, with nothing claimed for the canvas.
  return QSize(2 * FramePadding, 2 * FramePadding);
}

void DisplayElement::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceCanvas();
  OnLayoutSizeChanged();
}

// ---- Gestures and messages ----

void DisplayElement::OnTapped() {
  // On this one platform a double tap on a locked page goes to the unlock handler. Elsewhere a
  // locked page ignores it, and an unlocked page opens the settings on every platform.
  if (Device::RuntimePlatform() == LockedTapPlatform && page_->locked()) {
    page_->OnUnlockClicked();
    return;
  }
  if (!page_->locked()) OpenSettings();
}

void DisplayElement::OpenSettings() {
  if (settingsEnabled_ && !page_->locked()) page_->OpenElementSettings(*this);
}

void DisplayElement::OnSecondGesture() {
  if (!page_->locked()) return;
  // Acts on every other gesture while locked: the first calls the unlock handler, the second only
  // resets the toggle, the third calls it again.
  if (gestureToggle_) {
    gestureToggle_ = false;
    return;
  }
  gestureToggle_ = true;
  page_->OnUnlockClicked();
}

void DisplayElement::OnRefreshMessage(bool hasArgument) {
  if (!hasArgument) return;
  if (profile_ != nullptr) {
    // A failed save is shown in an alert, and the channel is still looked up below.
    try {
      profile_->Save();
    } catch (const std::exception& error) {
      page_->ShowAlert(ErrorAlertTitle, error.what(), AcknowledgeButtonText);
    }
  }
  const std::vector<std::string>* names = channelNames();
  // The source's names may have changed since the last lookup, so the index is found again;
  // without a source it becomes -1.
  channelIndex_ = names ? KindDrawing::IndexOf(*names, channelName_) : -1;
  canvasView_->InvalidateSurface();
}
