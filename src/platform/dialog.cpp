/*
 * Builds a GTK save dialog from the options, runs it, and turns the user's choice into a URI and,
 * where there is one, a local path. show_save_dialog hands the work to the main thread and blocks
 * its caller until run_dialog has returned there. No state is kept between calls.
 */
#include "platform/dialog.hpp"

#include <gtk/gtk.h>

#include "platform/main_thread.hpp"

namespace velkora::platform {
namespace {

// GTK filters match patterns, so each extension becomes a case-insensitive glob.
std::string case_insensitive_glob(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    const char lower = static_cast<char>(g_ascii_tolower(c));
    const char upper = static_cast<char>(g_ascii_toupper(c));
    // Characters without two cases stay bare: "mp4" becomes "*.[mM][pP]4".
    if (lower == upper) {
      pattern += c;
    } else {
      pattern += std::string("[") + lower + upper + "]";
    }
  }
  return pattern;
}

std::optional<ChosenLocation> run_dialog(const SaveDialogOptions& options) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                  GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  if (options.folder) gtk_file_chooser_set_current_folder(chooser, options.folder->c_str());
  gtk_file_chooser_set_current_name(chooser, options.suggested_name.c_str());
  for (const FileFilter& filter : options.filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtk_filter, case_insensitive_glob(extension).c_str());
    }
    // The chooser takes over the filter, so it is not released here.
    gtk_file_chooser_add_filter(chooser, gtk_filter);
  }
  // Stays empty when the user cancels or closes the dialog, or when the chooser has no file.
  std::optional<ChosenLocation> chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    GFile* file = gtk_file_chooser_get_file(chooser);
    if (file != nullptr) {
      ChosenLocation location;
      gchar* uri = g_file_get_uri(file);
      location.uri = uri;
      g_free(uri);
      // A location with no local path gives null here, and then only the URI is filled in.
      if (gchar* path = g_file_get_path(file)) {
        location.path = path;
        g_free(path);
      }
      g_object_unref(file);
      chosen = std::move(location);
    }
  }
  // GTK itself holds a top-level window, so without this call the dialog would outlive the
  // function.
  gtk_widget_destroy(dialog);
  return chosen;
}

}  // namespace

std::optional<ChosenLocation> show_save_dialog(const SaveDialogOptions& options) {
  std::optional<ChosenLocation> chosen;
  // Capturing by reference relies on the wait: both variables must live until the task is done.
  run_on_main_and_wait([&] { chosen = run_dialog(options); });
  return chosen;
}

}  // namespace velkora::platform
