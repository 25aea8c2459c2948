#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

class DataSource;
class DisplayElement;
class PaneContainer;
class Profile;

// One division of a screen: a weighted, ordered list of display elements built from the children
// of the pane's section. It has no view of its own: its elements are children of the screen's
// proportional layout. The order of `elements` always equals the document order of their sections.
// An element comes to the pane as a unique_ptr; once placed, its Qt parent (the screen's
// proportional layout) owns it, and the pane deletes it when it drops it or goes itself.
class Pane {
 public:
  // Builds the pane's elements; a failure (unreadable weight or kind, a failing element) ends the
  // building silently and keeps what was built.
  Pane(pugi::xml_node section, PaneContainer& container);
  // Weight 1 and no elements.
  explicit Pane(PaneContainer& container);
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;
  ~Pane();

  void BindSource(DataSource& source);
  void TakeValues(DataSource& source);
  // The first element with this channel name (exact text equality) takes the value.
  void DeliverValue(const std::string& name, const std::string& text, double value);
  // Puts `replacement` in the place of `old` (in the list, the layout and the document) and
  // destroys `old`. Returns false and leaves `replacement` untouched when `old` is not here.
  bool ReplaceElement(DisplayElement& old, std::unique_ptr<DisplayElement>& replacement);
  void PassNotice(const std::string& text);
  void Refresh();
  void ReleaseCanvases();
  // Makes the pane hold exactly max(n, 1) elements (new ones are default value tiles; extra ones
  // are dropped from the end) and saves the profile file, unless the pane belongs to a detached
  // copy, whose section is not in the profile's document.
  void EnsureElementCount(int n);
  // The weight and its attribute, in the document in memory only.
  void SetWeight(int weight);
  void SetPrimaryColorSet(bool primary);

  const std::vector<DisplayElement*>& elements() const { return elements_; }
  int weight() const { return weight_; }
  bool primaryColorSet() const { return primaryColorSet_; }
  pugi::xml_node section() const { return section_; }
  PaneContainer& container() const { return *container_; }
  Profile* profile() const { return profile_; }

  // Re-points the pane and its elements to an identical copy of the section (the placed copy of a
  // detached screen): each element takes the child at the position its own section had.
  void RepointSection(pugi::xml_node section);
  // The child of `copy` at the position `child` has among the children of `original` (null when
  // `child` is not one of them).
  static pugi::xml_node Counterpart(pugi::xml_node original, pugi::xml_node child,
                                    pugi::xml_node copy);

 private:
  // At `index` in the pane, and at `layoutIndex` in the container's layout (-1: at its end).
  void Adopt(std::unique_ptr<DisplayElement> element, std::size_t index, int layoutIndex = -1);
  void Drop(std::size_t index);

  // Owned by their Qt parent, the screen's proportional layout (see the class comment).
  std::vector<DisplayElement*> elements_;
  pugi::xml_node section_;
  PaneContainer* container_;
  Profile* profile_ = nullptr;
  int weight_ = 1;
  bool primaryColorSet_ = false;
};
