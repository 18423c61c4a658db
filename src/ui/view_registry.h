// Which class serves which route, and the command that opens them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/layout.h"
#include "ui/view_base.h"

namespace tarvo {

class ViewRegistry : public Owner {
 public:
  struct Entry {
    const ViewTraits* traits = nullptr;
    std::function<std::shared_ptr<ViewBase>(ViewOptions)> make;
    std::function<std::any()> sample;  // the arguments with which the gallery opens it; none keeps it out
    // Further openings for the gallery, asked for once the first is shown: a paged view's pages, each by its name.
    std::function<std::vector<std::pair<std::string, std::any>>()> variants;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;

  // From here on COMMAND_START_VIEW opens views.
  ViewRegistry();

  // The gallery opens it with default arguments, or with those that `sample` makes; a null `sample` is for a view that
  // cannot be opened by itself.
  template <class V>
  void add(const Route<typename V::Args>& route) {
    add<V>(route, [] { return typename V::Args{}; });
  }
  template <class V>
  void add(const Route<typename V::Args>& route, std::function<typename V::Args()> sample) {
    insert(route.path, {&V::TRAITS, [](ViewOptions options) { return makeView<V>(std::move(options)); }, sample});
  }

  // Has the gallery also open the view with each of these arguments, named in its picture's file.
  template <class V>
  void addVariants(const Route<typename V::Args>& route,
                   std::function<std::vector<std::pair<std::string, typename V::Args>>()> variants) {
    setVariants(route.path, [variants] {
      std::vector<std::pair<std::string, std::any>> all;
      for (auto& [name, args] : variants()) all.emplace_back(std::move(name), std::move(args));
      return all;
    });
  }

  // Lets layouts place a view or node class as <Kind name="..."/>, to be reached as a Bound<V>.
  template <class V>
  void addElement(std::string kind) {
    layouts().registerElement(std::move(kind), [](const Element&) { return makeNode<V>(); });
  }

  const Entries& entries() const { return entries_; }

  // An unstarted view; null for an unknown path, and for a singleton that is open.
  std::shared_ptr<ViewBase> newUIView(std::string_view path, ViewOptions options = {}) const;

 private:
  void insert(std::string_view path, Entry entry);
  void setVariants(std::string_view path, std::function<std::vector<std::pair<std::string, std::any>>()> variants);
  void execute(const ViewRequest& request) const;

  Entries entries_;
};

ViewRegistry& viewRegistry();

}  // namespace tarvo
