/*
 * Keeps a screen's panes in step with its XML section: loading builds a pane for each child
 * element, and edits go back into the document in memory. A detached copy works on a scratch
 * document until Place re-points it to the final nodes. Value lists go straight to the panes when
 * the screen is shown or holds an element that formats while hidden; otherwise only their source
 * is noted. CatchUpValues drains those notes before a binding, a direct value, a refresh or a
 * showing, so that old lists do not overwrite newer values.
 */
#include "display/PaneContainer.h"

#include <stdexcept>

#include "display/DisplayAttributes.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/Pane.h"
#include "display/ProportionalLayout.h"
#include "link/DataSource.h"
#include "link/IntAttribute.h"
#include "link/LinkTexts.h"
#include "link/SettingsText.h"
#include "platform/drawing/WidgetColors.h"

namespace {

bool IsElement(const pugi::xml_node& node) {
  return node && node.type() == pugi::node_element;
}

}  // namespace

PaneContainer::PaneContainer(pugi::xml_node section, ScreenHost& page, QWidget* parent)
    : QWidget(parent), name_(UnloadedScreenName), page_(&page) {
  // A new screen has noted no source yet, so a cached decision to skip the hidden screens no
  // longer holds.
  ++routingSerial_;
  if (!IsElement(section)) throw std::invalid_argument(NotAnElementText);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  WidgetColors::SetBackgroundColor(*this, Color::FromHex(ScreenBackgroundColorText));
  // Made before it is set: a layout set at construction asks the toolkit for a layout pass at
  // once, and that request walks every event posted since the event loop last ran (quadratic over
  // a profile's screens). Set afterwards it is laid out when the screen is first shown.
  layout_ = new ProportionalLayout;
  setLayout(layout_);
  section_ = section;
  // Needs both layout_ and section_, since each pane inserts its elements into the layout while it
  // is being built.
  Load();
}

PaneContainer::~PaneContainer() {
  ++routingSerial_;
  // Panes destroy their elements before QWidget would delete them as children.
  ClearPanes();
}

void PaneContainer::setVisible(bool visible) {
  // Set before the toolkit call, which can run showEvent at once; IsShown must already give the
  // new answer there.
  explicitlyHidden_ = !visible;
  ++routingSerial_;
  QWidget::setVisible(visible);
}

void PaneContainer::ClearPanes() {
  while (!panes_.empty()) panes_.pop_back();
}

void PaneContainer::Load() {
  try {
    name_ = section_.attribute(NameAttribute).value();
    // A kind that cannot be read is arranged as uniform at once and reported below; its stored
    // text stays until the screen is edited.
    const std::optional<int> kind = IntAttribute::Read(section_, KindAttribute).value;
    kind_ = kind.value_or(0);
    orientation_ = IntAttribute::Read(section_, OrientationAttribute).Or(0);
    // Comes before the layout is emptied, because each pane takes its own elements out of it. The
    // loop below deletes only leftover layout items, not widgets.
    ClearPanes();
    while (QLayoutItem* item = layout_->takeAt(0)) delete item;
    for (pugi::xml_node child = section_.first_child(); child; child = child.next_sibling()) {
      // Comments of a hand-edited file are kept in the document but are no panes.
      if (child.type() == pugi::node_comment) continue;
      // The Pane constructor throws on a child that is no element, such as stray text. The panes
      // before it stay, and the later children and EnsurePane are skipped.
      panes_.push_back(std::make_unique<Pane>(child, *this));
    }
    EnsurePane();
    // Thrown only once the panes stand, so the alert does not cost the user the screen.
    if (!kind) throw std::runtime_error(std::string(UnreadableIntegerText) + KindAttribute);
  } catch (const std::exception& error) {
    page_->ShowAlert(ErrorAlertTitle, std::string(ScreenLoadErrorText) + error.what(),
                     AcknowledgeButtonText);
  }
}

void PaneContainer::EnsurePane() {
  if (!panes_.empty()) return;
  // EnsureElementCount also saves the profile when the section is in its document, so merely
  // loading a screen without panes can write the file.
  AppendPane().EnsureElementCount(1);
}

Pane& PaneContainer::AppendPane() {
  // With two panes present the new section is PaneTag followed by 2, as numbering starts at 0.
  pugi::xml_node element =
      section_.append_child((std::string(PaneTag) + std::to_string(panes_.size())).c_str());
  WriteSetting(element, WeightAttribute, 1);
  panes_.push_back(std::make_unique<Pane>(element, *this));
  return *panes_.back();
}

void PaneContainer::RemoveLastPane() {
  if (panes_.empty()) return;
  // Fetched first because the pane is gone after the pop; its elements are destroyed while their
  // nodes still exist.
  const pugi::xml_node element = panes_.back()->section();
  panes_.pop_back();
  if (element.parent() == section_) section_.remove_child(element);
}

std::unique_ptr<PaneContainer> PaneContainer::CopyAsKind(int kind) {
  auto document = std::make_unique<pugi::xml_document>();
  const pugi::xml_node clone = document->append_copy(section_);
  std::unique_ptr<PaneContainer> copy = page_->CreatePaneContainer(kind, clone);
  if (copy) {
    // The copy's panes point into this document, which would otherwise be destroyed on return.
    copy->AdoptDocument(std::move(document));
    // An edited screen stores its kind, also where the original's could not be read.
    copy->SetKind(kind);
  }
  return copy;
}

void PaneContainer::AdoptDocument(std::unique_ptr<pugi::xml_document> document) {
  scratch_ = std::move(document);
}

pugi::xml_node PaneContainer::PlaceInto(pugi::xml_node parent) {
  const pugi::xml_node placed = parent.append_copy(section_);
  // If nothing could be appended, the null node makes Place throw and the screen stays detached.
  Place(placed);
  return placed;
}

void PaneContainer::Place(pugi::xml_node placed) {
  if (!IsElement(placed)) throw std::invalid_argument(NotAnElementText);
  // Positions are looked up before section_ changes, because Counterpart walks the old section:
  // the pane of its third child gets the third child of the copy.
  std::vector<pugi::xml_node> paneSections;
  for (const auto& pane : panes_) {
    paneSections.push_back(Pane::Counterpart(section_, pane->section(), placed));
  }
  section_ = placed;
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    if (paneSections[i]) panes_[i]->RepointSection(paneSections[i]);
  }
  // Last, because RepointSection still reads the old nodes to find where each element stood.
  scratch_.reset();
}

// The base class places nothing. A call from its constructor would end here and not in the
// subclass, so subclasses arrange in their own constructors.
void PaneContainer::Arrange() {}

// Weights 1 and 3 give 0.25 and 0.75; 2, -1 and 2 give 0.5, 0 and 0.5; 0 and 0 give 0.5 each. The
// sum is a long long so that large weights do not overflow it.
std::vector<double> PaneContainer::WeightShares(const std::vector<int>& weights) {
  std::vector<double> shares(weights.size(), 0.0);
  if (weights.empty()) return shares;
  long long total = 0;
  for (int weight : weights) total += weight > 0 ? weight : 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    shares[i] = total > 0 ? (weights[i] > 0 ? static_cast<double>(weights[i]) : 0.0) /
                                static_cast<double>(total)
                          : 1.0 / static_cast<double>(weights.size());
  }
  return shares;
}

void PaneContainer::PlaceElement(DisplayElement& element, double x, double y, double width,
                                 double height) {
  layout_->SetLayoutFlags(&element, LayoutFlagAll);
  layout_->SetLayoutBounds(&element, QRectF(x, y, width, height));
}

// For rows weighing 1 and 3, two equal elements in the second row get (0, 0.25, 0.5, 0.75) and
// (0.5, 0.25, 0.5, 0.75). A pane without elements still takes its share, as a blank strip.
void PaneContainer::ArrangeWeightedPanes(bool panesAreRows) {
  std::vector<int> paneWeights;
  for (const auto& pane : panes()) paneWeights.push_back(pane->weight());
  const std::vector<double> paneShares = WeightShares(paneWeights);
  double across = 0;
  for (std::size_t p = 0; p < panes().size(); ++p) {
    const std::vector<DisplayElement*>& elements = panes()[p]->elements();
    std::vector<int> elementWeights;
    for (const DisplayElement* element : elements) elementWeights.push_back(element->weight());
    const std::vector<double> elementShares = WeightShares(elementWeights);
    double along = 0;
    for (std::size_t e = 0; e < elements.size(); ++e) {
      if (panesAreRows) {
        PlaceElement(*elements[e], along, across, elementShares[e], paneShares[p]);
      } else {
        PlaceElement(*elements[e], across, along, paneShares[p], elementShares[e]);
      }
      along += elementShares[e];
    }
    across += paneShares[p];
  }
}

void PaneContainer::BindSource(DataSource& source) {
  // Lists noted under the channel positions that this binding replaces.
  CatchUpValues();
  for (const auto& pane : panes_) pane->BindSource(source);
}

void PaneContainer::TakeValues(DataSource& source) {
  if (formattingWhileHidden_ == 0 && !IsShown()) {
    NoteSource(source);
    return;
  }
  CatchUpValues();
  for (const auto& pane : panes_) pane->TakeValues(source);
}

// Notes each source once, however many lists it sends, since catching up reads its latest values.
// The lastNoted_ pair spares the search when one source sends repeatedly.
void PaneContainer::NoteSource(DataSource& source) {
  if (&source == lastNoted_ && !lastNotedAlive_.expired()) return;
  lastNoted_ = &source;
  lastNotedAlive_ = source.AliveToken();
  for (NotedSource& noted : notedSources_) {
    if (noted.source != &source) continue;
    // Another source at the address of one that went.
    if (noted.alive.expired()) noted.alive = source.AliveToken();
    return;
  }
  notedSources_.push_back(NotedSource{&source, source.AliveToken()});
}

void PaneContainer::CatchUpValues() {
  if (notedSources_.empty()) return;
  std::vector<NotedSource> noted;
  // Swapped out so that a source noted during the hand-over joins a fresh list, not the one being
  // walked. lastNoted_ must be cleared too, or NoteSource would return early and lose that source.
  noted.swap(notedSources_);
  lastNoted_ = nullptr;
  ++routingSerial_;
  for (const NotedSource& each : noted) {
    const std::shared_ptr<const bool> alive = each.alive.lock();
    // The token is tested before the source pointer is used, as the source may be gone.
    if (!alive || !*alive) continue;
    for (const auto& pane : panes_) pane->TakeValues(*each.source);
  }
}

void PaneContainer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CatchUpValues();
  for (const auto& pane : panes_) {
    for (DisplayElement* element : pane->elements()) element->CatchUpValue();
  }
}

void PaneContainer::DeliverValue(const std::string& name, const std::string& text, double value) {
  // The lists noted before this value come first, so that none of them overwrites it later.
  CatchUpValues();
  for (const auto& pane : panes_) pane->DeliverValue(name, text, value);
}

bool PaneContainer::ReplaceElement(DisplayElement& old,
                                   std::unique_ptr<DisplayElement> replacement) {
  bool replaced = false;
  for (const auto& pane : panes_) {
    // Only the pane holding the old element moves the replacement out and destroys the old one, so
    // the others are not asked after that. If no pane holds it, the replacement dies on return.
    if (!replaced && pane->ReplaceElement(old, replacement)) replaced = true;
  }
  Arrange();
  return replaced;
}

void PaneContainer::Refresh() {
  CatchUpValues();
  for (const auto& pane : panes_) pane->Refresh();
}

void PaneContainer::ReleaseCanvases() {
  for (const auto& pane : panes_) pane->ReleaseCanvases();
}

void PaneContainer::PassNotice(const std::string& text, const std::string& colorText) {
  (void)colorText;
  for (const auto& pane : panes_) pane->PassNotice(text);
}

void PaneContainer::SetName(const std::string& name) {
  name_ = name;
  // Kept equal to the field because CopyAsKind clones the section, and the copy reads its name
  // from there.
  if (section_) WriteSetting(section_, NameAttribute, name);
}

void PaneContainer::SetKind(int kind) {
  kind_ = kind;
  if (section_) WriteSetting(section_, KindAttribute, kind);
}

void PaneContainer::SetOrientation(int orientation) {
  orientation_ = orientation;
  if (section_) WriteSetting(section_, OrientationAttribute, orientation);
}

void PaneContainer::SetSection(pugi::xml_node section) {
  if (!IsElement(section)) throw std::invalid_argument(NotAnElementText);
  section_ = section;
  Load();
}

void PaneContainer::SetPrimaryColorSet(bool primary) {
  primaryColorSet_ = primary;
  for (const auto& pane : panes_) pane->SetPrimaryColorSet(primary);
}
