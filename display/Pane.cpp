#include "display/Pane.h"

#include <stdexcept>

#include "display/DisplayAttributes.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "display/ValueTileElement.h"
#include "link/IntAttribute.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/SettingsText.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/navigation/NavigationHost.h"

Pane::Pane(PaneContainer& container) : container_(&container) {}

Pane::Pane(pugi::xml_node section, PaneContainer& container)
    : section_(section), container_(&container), profile_(container.page().currentProfile()) {
  if (!section_ || section_.type() != pugi::node_element) {
    throw std::invalid_argument(NotAnElementText);
  }
  // An unreadable weight counts as 1 and the elements are still built; a failing element ends the
  // building, and the children after it get no element.
  weight_ = IntAttribute::Read(section_, WeightAttribute).Or(1);
  try {
    for (pugi::xml_node child = section_.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_comment) continue;
      if (child.type() != pugi::node_element) break;
      const std::optional<int> code = IntAttribute::Read(child, KindAttribute).value;
      if (!code) break;
      std::unique_ptr<DisplayElement> element =
          container_->page().CreateDisplayElement(*code, child, *container_);
      if (!element) break;
      Adopt(std::move(element), elements_.size());
    }
  } catch (const std::exception&) {
    // Swallowed: the screen goes on loading its other panes.
  }
}

Pane::~Pane() {
  while (!elements_.empty()) Drop(elements_.size() - 1);
}

void Pane::Adopt(std::unique_ptr<DisplayElement> element, std::size_t index, int layoutIndex) {
  DisplayElement* raw = element.release();
  if (raw->FormatsWhileHidden()) container_->CountElementFormattingWhileHidden(1);
  container_->layout().InsertWidget(layoutIndex, raw);
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), raw);
}

void Pane::Drop(std::size_t index) {
  DisplayElement* element = elements_[index];
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
  container_->layout().removeWidget(element);
  if (element->FormatsWhileHidden()) container_->CountElementFormattingWhileHidden(-1);
  delete element;
}

void Pane::BindSource(DataSource& source) {
  for (DisplayElement* element : elements_) element->BindSource(source);
}

void Pane::TakeValues(DataSource& source) {
  for (DisplayElement* element : elements_) element->TakeValues(source);
}

void Pane::DeliverValue(const std::string& name, const std::string& text, double value) {
  for (DisplayElement* element : elements_) {
    if (element->channelName() == name) {
      element->SetValue(text, value);
      return;
    }
  }
}

bool Pane::ReplaceElement(DisplayElement& old, std::unique_ptr<DisplayElement>& replacement) {
  std::size_t index = 0;
  while (index < elements_.size() && elements_[index] != &old) ++index;
  if (index == elements_.size() || !replacement) return false;

  const pugi::xml_node oldSettings = old.settings();
  const pugi::xml_node newSettings = replacement->settings();
  DisplayElement& added = *replacement;
  added.OnNoValue();
  // In the old element's place on the screen and in the Tab order, and the control to take the
  // focus back when the page opened for the old one closes. Shown at once, not on the layout's
  // later show, so that it can take that focus.
  Adopt(std::move(replacement), index, container_->layout().indexOf(&old));
  if (old.isVisibleTo(container_)) added.show();
  NavigationHost::HandOverFocus(old.canvasView(), added.canvasView());
  Drop(index + 1);

  // The new section goes exactly where the old one stood, so list and document order agree even
  // when the pane holds fewer elements than its section has children. It is copied in from a
  // detached copy's scratch document, or moved within the profile's document.
  const bool oldInSection = oldSettings && oldSettings.parent() == section_;
  const bool sameDocument = newSettings.root() == section_.root();
  pugi::xml_node placed;
  if (newSettings == oldSettings) {
    placed = newSettings;
  } else if (oldInSection) {
    placed = sameDocument ? section_.insert_move_before(newSettings, oldSettings)
                          : section_.insert_copy_before(newSettings, oldSettings);
    section_.remove_child(oldSettings);
  } else {
    // The old section was not in place: put the new one before the section of the element that
    // now follows it, or after the one that precedes it.
    pugi::xml_node anchor;
    bool before = true;
    if (index + 1 < elements_.size()) {
      anchor = elements_[index + 1]->settings();
    } else if (index > 0) {
      anchor = elements_[index - 1]->settings();
      before = false;
    }
    if (anchor && anchor.parent() != section_) anchor = pugi::xml_node();
    if (sameDocument) {
      placed = !anchor  ? section_.append_move(newSettings)
               : before ? section_.insert_move_before(newSettings, anchor)
                        : section_.insert_move_after(newSettings, anchor);
    } else {
      placed = !anchor  ? section_.append_copy(newSettings)
               : before ? section_.insert_copy_before(newSettings, anchor)
                        : section_.insert_copy_after(newSettings, anchor);
    }
  }
  if (placed) added.Place(placed);

  added.BindOwnSource();
  added.Refresh();
  return true;
}

void Pane::PassNotice(const std::string& text) {
  (void)text;
}

void Pane::Refresh() {
  for (DisplayElement* element : elements_) element->Refresh();
}

void Pane::ReleaseCanvases() {
  for (DisplayElement* element : elements_) element->ReleaseCanvas();
}

void Pane::EnsureElementCount(int n) {
  if (n < 1) n = 1;
  const auto wanted = static_cast<std::size_t>(n);
  while (elements_.size() < wanted) {
    pugi::xml_node settings =
        section_.append_child((std::string(ElementTag) + std::to_string(elements_.size())).c_str());
    WriteSetting(settings, NameAttribute, DefaultCaptionText);
    WriteSetting(settings, CaptionAttribute, DefaultCaptionText);
    WriteSetting(settings, KindAttribute, "0");
    WriteSetting(settings, DecimalsAttribute, "1");
    WriteSetting(settings, WeightAttribute, "1");
    std::unique_ptr<ValueTileElement> tile =
        DisplayElement::Make<ValueTileElement>(settings, *container_);
    tile->SetFrameColor(DefaultFrameColor);
    tile->SetFillColor(DefaultFillColor);
    tile->SetTextColor(DefaultTextColor);
    Adopt(std::move(tile), elements_.size());
  }
  while (elements_.size() > wanted) {
    const pugi::xml_node settings = elements_.back()->settings();
    Drop(elements_.size() - 1);
    if (settings.parent() == section_) section_.remove_child(settings);
  }
  // A detached working copy is not in the file: only a pane of the profile's document saves.
  if (profile_ != nullptr && section_.root() == profile_->document().root()) profile_->Save();
}

void Pane::SetWeight(int weight) {
  weight_ = weight;
  WriteSetting(section_, WeightAttribute, weight);
}

void Pane::SetPrimaryColorSet(bool primary) {
  primaryColorSet_ = primary;
  for (DisplayElement* element : elements_) element->ApplyColorSet(primary);
}

pugi::xml_node Pane::Counterpart(pugi::xml_node original, pugi::xml_node child,
                                 pugi::xml_node copy) {
  pugi::xml_node walk = original.first_child();
  pugi::xml_node counterpart = copy.first_child();
  while (walk && walk != child) {
    walk = walk.next_sibling();
    counterpart = counterpart.next_sibling();
  }
  return walk ? counterpart : pugi::xml_node();
}

void Pane::RepointSection(pugi::xml_node section) {
  // Elements are found by the position of their own section, which need not be their list index
  // (a partial load leaves children without an element).
  std::vector<pugi::xml_node> placed;
  for (DisplayElement* element : elements_) {
    placed.push_back(Counterpart(section_, element->settings(), section));
  }
  section_ = section;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (placed[i]) elements_[i]->Place(placed[i]);
  }
}
