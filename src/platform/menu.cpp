/*
 * Turns a tree of menu items into one GTK menu bar per application window and carries each
 * activation back to the program. For a window, set_application_menu makes a context and an
 * accelerator group, build_item creates and connects the widgets recursively, and set_menu_bar
 * places the result. On activation a text item goes to the program's handler with its id, while a
 * predefined item is carried out here on that window or its web view. The items of a window share
 * its context, which lives until the last of them is gone.
 */
#include "platform/menu.hpp"

#include <gtk/gtk.h>

#include <memory>

#include "platform/application.hpp"
#include "platform/gtk/callback.hpp"
#include "platform/gtk/window_native.hpp"

namespace velkora::platform {
namespace {

struct Accelerator {
  guint key;
  GdkModifierType modifiers;
};

struct Standard {
  const char* label;
  std::optional<Accelerator> accelerator;
};

// The labels carry GTK mnemonics: the letter after the underscore picks the item in an open menu,
// as the t in "Cu_t".
Standard standard_of(PredefinedItem item) {
  constexpr auto ctrl = GDK_CONTROL_MASK;
  switch (item) {
    case PredefinedItem::About:
      return {"_About Velkora", std::nullopt};
    case PredefinedItem::Quit:
      return {"_Quit", Accelerator{GDK_KEY_q, ctrl}};
    case PredefinedItem::CloseWindow:
      return {"_Close Window", Accelerator{GDK_KEY_w, ctrl}};
    case PredefinedItem::Undo:
      return {"_Undo", Accelerator{GDK_KEY_z, ctrl}};
    case PredefinedItem::Redo:
      return {"_Redo", Accelerator{GDK_KEY_z, static_cast<GdkModifierType>(ctrl | GDK_SHIFT_MASK)}};
    case PredefinedItem::Cut:
      return {"Cu_t", Accelerator{GDK_KEY_x, ctrl}};
    case PredefinedItem::Copy:
      return {"_Copy", Accelerator{GDK_KEY_c, ctrl}};
    case PredefinedItem::Paste:
      return {"_Paste", Accelerator{GDK_KEY_v, ctrl}};
    case PredefinedItem::SelectAll:
      return {"Select _All", Accelerator{GDK_KEY_a, ctrl}};
    case PredefinedItem::Fullscreen:
      return {"_Fullscreen", Accelerator{GDK_KEY_F11, static_cast<GdkModifierType>(0)}};
    case PredefinedItem::Separator:
      break;
  }
  // Reached for a separator, which build_item turns into a widget before it asks for a standard
  // label.
  return {"", std::nullopt};
}

// Both pointers are borrowed, so the application and the window have to outlive the menu items
// that use them.
struct MenuContext {
  Application* app;
  Window* window;
  MenuEventHandler handler;
};

void show_about(Window& window, const AboutMetadata& about) {
  GtkWidget* dialog = gtk_about_dialog_new();
  GtkAboutDialog* panel = GTK_ABOUT_DIALOG(dialog);
  gtk_about_dialog_set_program_name(panel, "Velkora");
  // A short version "1.2" with version "34" shows as "1.2 (34)"; without the second, "1.2"
  // remains, and with neither the text is empty.
  std::string version = about.short_version.value_or("");
  if (about.version) version += " (" + *about.version + ")";
  gtk_about_dialog_set_version(panel, version.c_str());
  gtk_window_set_transient_for(GTK_WINDOW(dialog), window.native().window);
  // Runs a nested main loop until the dialog is answered, so other events are still handled
  // meanwhile. The answer does not destroy the dialog; that has to be done afterwards.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

void run_predefined(MenuContext& context, PredefinedItem item, const AboutMetadata& about) {
  Window& window = *context.window;
  // Read from the window at each activation, not stored when the menu is built.
  WebKitWebView* view = window.native().view;
  switch (item) {
    case PredefinedItem::About:
      show_about(window, about);
      break;
    case PredefinedItem::Quit:
      context.app->quit();
      break;
    case PredefinedItem::CloseWindow:
      window.close();
      break;
    case PredefinedItem::Undo:
      webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_UNDO);
      break;
    case PredefinedItem::Redo:
      webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_REDO);
      break;
    case PredefinedItem::Cut:
      webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_CUT);
      break;
    case PredefinedItem::Copy:
      webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_COPY);
      break;
    case PredefinedItem::Paste:
      webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_PASTE);
      break;
    case PredefinedItem::SelectAll:
      webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
      break;
    case PredefinedItem::Fullscreen:
      window.toggle_fullscreen();
      break;
    case PredefinedItem::Separator:
      break;
  }
}

// What an item's signal handler needs. It holds its own copy of the item, since the tree given to
// set_application_menu may be gone by the time the person chooses it.
struct ItemAction {
  std::shared_ptr<MenuContext> context;
  MenuItem item;
};

// Returns a widget that the caller has to put into a menu shell, which takes ownership of it. A
// submenu calls this again for its children, to any depth.
GtkWidget* build_item(const MenuItem& item, const std::shared_ptr<MenuContext>& context,
                      GtkAccelGroup* accels) {
  if (item.kind == MenuItem::Kind::Predefined && item.predefined == PredefinedItem::Separator) {
    return gtk_separator_menu_item_new();
  }
  if (item.kind == MenuItem::Kind::Submenu) {
    GtkWidget* entry = gtk_menu_item_new_with_mnemonic(item.label.c_str());
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accels);
    for (const MenuItem& child : item.children) {
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), build_item(child, context, accels));
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(entry), menu);
    return entry;
  }
  const bool text = item.kind == MenuItem::Kind::Text;
  // For a text item the label points into `item`, so `standard` must not outlive this call. Text
  // labels are shown as they stand, underscores included, while standard labels and submenu titles
  // are read for mnemonics.
  const Standard standard = text ? Standard{item.label.c_str(), std::nullopt} : standard_of(item.predefined);
  GtkWidget* entry = text ? gtk_menu_item_new_with_label(item.label.c_str())
                          : gtk_menu_item_new_with_mnemonic(standard.label);
  if (text) gtk_widget_set_name(entry, item.id.c_str());
  if (standard.accelerator) {
    // The keys emit the same "activate" signal as a click, so both reach the handler connected
    // below.
    gtk_widget_add_accelerator(entry, "activate", accels, standard.accelerator->key,
                               standard.accelerator->modifiers, GTK_ACCEL_VISIBLE);
  }
  // Owned by the signal connection: GLib calls the second function below when the handler is
  // disconnected or the widget goes, which frees the action and its share of the context.
  auto* action = new ItemAction{context, item};
  g_signal_connect_data(
      entry, "activate", as_callback([](GtkMenuItem*, gpointer data) {
        auto* a = static_cast<ItemAction*>(data);
        if (a->item.kind == MenuItem::Kind::Text) {
          a->context->handler(*a->context->app, a->item.id);
        } else {
          run_predefined(*a->context, a->item.predefined, a->item.about);
        }
      }),
      action, [](gpointer data, GClosure*) { delete static_cast<ItemAction*>(data); },
      static_cast<GConnectFlags>(0));
  return entry;
}

}  // namespace

MenuItem text_item(std::string id, std::string label) {
  MenuItem item;
  item.kind = MenuItem::Kind::Text;
  item.id = std::move(id);
  item.label = std::move(label);
  return item;
}

MenuItem predefined_item(PredefinedItem kind, AboutMetadata about) {
  MenuItem item;
  item.kind = MenuItem::Kind::Predefined;
  item.predefined = kind;
  item.about = std::move(about);
  return item;
}

MenuItem separator() { return predefined_item(PredefinedItem::Separator); }

MenuItem submenu(std::string title, std::vector<MenuItem> items) {
  MenuItem item;
  item.kind = MenuItem::Kind::Submenu;
  item.label = std::move(title);
  item.children = std::move(items);
  return item;
}

Status set_application_menu(Application& app, const std::vector<MenuItem>& bar, MenuEventHandler handler) {
  for (Window* window : app.windows()) {
    auto context = std::make_shared<MenuContext>(MenuContext{&app, window, handler});
    GtkAccelGroup* accels = gtk_accel_group_new();
    gtk_window_add_accel_group(window->native().window, accels);
    GtkWidget* menu_bar = gtk_menu_bar_new();
    for (const MenuItem& item : bar) {
      // The bar is the same for each window, so an item that is no submenu already fails at the
      // first window and no menu bar is installed. Without windows the bar is not checked at all.
      if (item.kind != MenuItem::Kind::Submenu) {
        g_object_unref(accels);
        gtk_widget_destroy(menu_bar);
        return make_error("a menu bar holds only submenus");
      }
      gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), build_item(item, context, accels));
    }
    // The window took its own reference when the group was added; this drops the creator's.
    g_object_unref(accels);
    set_menu_bar(*window, menu_bar);
  }
  return {};
}

}  // namespace velkora::platform
