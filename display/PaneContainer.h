#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QRectF>

#include <pugixml.hpp>

#include "display/ScreenHost.h"

class DataSource;
class DisplayElement;
class Pane;
class ProportionalLayout;

// The layout kinds of a screen; every other value is arranged as Uniform and kept.
enum class LayoutKind : int { Uniform = 0, Rows = 1, Columns = 2 };

// One screen: a view over its XML section that shows the display elements of its panes, placed
// by the rule of its layout kind (the subclass's Arrange). It owns its panes, and through them
// their elements, which are direct children of the one proportional layout.
//
// A screen made by CopyAsKind is detached: its section lives in a scratch document that the
// screen owns, until PlaceInto copies it into the profile's document and re-points every pane and
// element to the placed nodes.
class PaneContainer : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen over `section` and loads it. Throws std::invalid_argument when the node is
  // not an XML element. Subclasses arrange at the end of their constructors.
  PaneContainer(pugi::xml_node section, ScreenHost& page, QWidget* parent = nullptr);
  ~PaneContainer() override;

  // Reads the section again and rebuilds the panes; a failure shows an alert and keeps what was
  // built so far.
  void Load();
  // Gives a screen without panes one pane with one default element.
  void EnsurePane();
  // A detached screen of `kind` over a deep clone of this screen's section.
  virtual std::unique_ptr<PaneContainer> CopyAsKind(int kind);
  // Gives every element of every pane its proportional layout bounds.
  virtual void Arrange();

  void BindSource(DataSource& source);
  // A list of values of `source`. A hidden screen only notes the source, and its elements take
  // that source's latest values when it is shown (or before anything else reaches them), so the
  // cost of a list does not grow with hidden screens; a screen holding an element that formats
  // while hidden hands every list on at once.
  void TakeValues(DataSource& source);
  // Whether TakeValues hands a list on at once (shown, or holding an element that formats while
  // hidden) rather than noting its source.
  bool TakesEveryList() const { return formattingWhileHidden_ > 0 || IsShown(); }
  // Changes whenever any screen comes or goes, is shown or hidden, starts or stops taking every
  // list, or forgets the sources it noted: while it stays the same, a hidden screen that noted
  // a source needs no further list of it. UI thread only.
  static std::uint64_t RoutingSerial() { return routingSerial_; }
  void DeliverValue(const std::string& name, const std::string& text, double value);
  // An element that formats while hidden came into (+1) or left (-1) one of this screen's panes.
  void CountElementFormattingWhileHidden(int change) {
    formattingWhileHidden_ += change;
    ++routingSerial_;
  }
  // Every pane's ReplaceElement, then Arrange. `old` is destroyed when a pane held it.
  bool ReplaceElement(DisplayElement& old, std::unique_ptr<DisplayElement> replacement);
  void Refresh();
  void ReleaseCanvases();
  void PassNotice(const std::string& text, const std::string& colorText);

  // Store the field and rewrite the attribute in memory; no save, no re-arrangement.
  void SetName(const std::string& name);
  void SetKind(int kind);
  void SetOrientation(int orientation);
  // Throws std::invalid_argument (and changes nothing) when `section` is not an XML element;
  // otherwise it becomes the section and Load runs (no Arrange).
  void SetSection(pugi::xml_node section);
  void SetPrimaryColorSet(bool primary);

  // Pane editing for the layout division editors: a new empty pane over a new section named
  // PaneTag + number of panes (weight "1"), appended; and the removal of the last pane with its
  // section and elements.
  Pane& AppendPane();
  void RemoveLastPane();

  // Places a detached screen: appends a copy of its section to `parent` (the profile's Screens
  // section), re-points every pane and element to the copy and drops the scratch document.
  // Returns the placed section.
  pugi::xml_node PlaceInto(pugi::xml_node parent);
  // Re-points every pane and element to `placed`, an identical copy of the section already put
  // in the profile's document (Profile::AppendScreenSection), and drops the scratch document.
  // Throws std::invalid_argument when `placed` is not an XML element.
  void Place(pugi::xml_node placed);
  // Takes ownership of the scratch document holding the section of a detached screen.
  void AdoptDocument(std::unique_ptr<pugi::xml_document> document);
  bool detached() const { return scratch_ != nullptr; }

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<Pane>>& panes() const { return panes_; }
  ScreenHost& page() const { return *page_; }
  pugi::xml_node section() const { return section_; }
  ProportionalLayout& layout() const { return *layout_; }
  int kind() const { return kind_; }
  int orientation() const { return orientation_; }
  bool primaryColorSet() const { return primaryColorSet_; }
  // The toolkit's visibility flag: true from creation until the page hides the screen. Elements
  // of a screen that is not shown store values without redrawing.
  bool IsShown() const { return !explicitlyHidden_; }
  void setVisible(bool visible) override;

  // The fractions of an axis that weighted parts take, in order. Negative weights count as 0;
  // when no part has weight (or there are none of them) the shares are equal.
  static std::vector<double> WeightShares(const std::vector<int>& weights);

 protected:
  void showEvent(QShowEvent* event) override;
  // Lays out every element of every pane at (x, y, width, height) fractions of the screen.
  void PlaceElement(DisplayElement& element, double x, double y, double width, double height);
  // Panes side by side across the screen by their weights, each pane's elements by theirs along
  // it: panes are rows when panesAreRows (elements side by side), otherwise columns (stacked).
  void ArrangeWeightedPanes(bool panesAreRows);

 private:
  // A source whose value lists reached this screen while it was hidden.
  struct NotedSource {
    DataSource* source;
    std::weak_ptr<const bool> alive;
  };
  void ClearPanes();
  void NoteSource(DataSource& source);
  // Hands the latest values of every noted source that still exists to the elements.
  void CatchUpValues();

  std::string name_;
  // Owned here (a pane is no widget).
  std::vector<std::unique_ptr<Pane>> panes_;
  ScreenHost* page_;
  pugi::xml_node section_;
  // Owned by this screen as its Qt parent.
  ProportionalLayout* layout_;
  int kind_ = 0;
  int orientation_ = 0;
  bool primaryColorSet_ = false;
  std::unique_ptr<pugi::xml_document> scratch_;
  // Kept in the object itself: a list reaches every hidden screen, and reading the toolkit's
  // flags and a vector of each would cost a walk over scattered memory per list.
  std::vector<NotedSource> notedSources_;
  DataSource* lastNoted_ = nullptr;
  std::weak_ptr<const bool> lastNotedAlive_;
  int formattingWhileHidden_ = 0;
  bool explicitlyHidden_ = false;
  static inline std::uint64_t routingSerial_ = 1;
};
