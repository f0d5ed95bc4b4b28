/*
 * Flattens the tree from application_menu into one string per top-level menu, so a missing, extra
 * or misplaced item changes a line of the comparison. The version data is read separately from the
 * first item of the first menu, since the strings do not show it.
 */
#include "shell/menu.hpp"

#include <gtest/gtest.h>

namespace velkora::shell {
namespace {

using platform::MenuItem;
using platform::PredefinedItem;

// A text item with id reload and label Reload becomes "reload=Reload". Predefined items other than
// the separator are told apart by their enum number.
std::string describe(const MenuItem& item) {
  switch (item.kind) {
    case MenuItem::Kind::Text:
      return item.id + "=" + item.label;
    case MenuItem::Kind::Submenu:
      return "[" + item.label + "]";
    case MenuItem::Kind::Predefined:
      return item.predefined == PredefinedItem::Separator
                 ? "-"
                 : "std" + std::to_string(static_cast<int>(item.predefined));
  }
  return "?";
}

TEST(ApplicationMenu, HasTheFourSubmenusInOrder) {
  const auto bar = application_menu(base::parse_semver("1.14.5+423").value());
  std::vector<std::string> layout;
  for (const MenuItem& menu : bar) {
    std::string line = describe(menu);
    // Goes one level down: a submenu nested here would show its label but not its items.
    for (const MenuItem& item : menu.children) line += " " + describe(item);
    layout.push_back(line);
  }
  // Builds the same text as describe(), so the expected lines hold whatever numbers the enum has.
  const auto std_ = [](PredefinedItem p) { return "std" + std::to_string(static_cast<int>(p)); };
  EXPECT_EQ(layout,
            (std::vector<std::string>{
                "[Velkora] " + std_(PredefinedItem::About) + " - " + std_(PredefinedItem::Quit),
                "[File] new_doc=New Doc open_downloads=Downloads - " + std_(PredefinedItem::CloseWindow),
                "[Edit] " + std_(PredefinedItem::Undo) + " " + std_(PredefinedItem::Redo) + " - " +
                    std_(PredefinedItem::Cut) + " " + std_(PredefinedItem::Copy) + " " +
                    std_(PredefinedItem::Paste) + " " + std_(PredefinedItem::SelectAll),
                "[View] reload=Reload - " + std_(PredefinedItem::Fullscreen),
            }));
}

TEST(ApplicationMenu, AboutCarriesShortVersionAndBuildNumber) {
  // Copied, because the menu is a temporary that is gone after this statement and a reference into
  // it would dangle.
  const auto about = application_menu(base::parse_semver("1.14.5+423").value())[0].children[0].about;
  EXPECT_EQ(about.short_version, "1.14.5");
  EXPECT_EQ(about.version, "423");
  // In "build.7" the first metadata piece is not a number, so it counts as having no build, just
  // like a version without metadata.
  for (const char* no_build : {"1.14.5", "1.14.5+build.7"}) {
    const auto bare = application_menu(base::parse_semver(no_build).value())[0].children[0].about;
    EXPECT_EQ(bare.short_version, "1.14.5");
    EXPECT_FALSE(bare.version.has_value()) << no_build;
  }
}

}  // namespace
}  // namespace velkora::shell
