// Texts of the current language slot for widgets, the OK / Cancel / Help row
// the shell's dialogs share, and where their help requests go.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "language/texts.h"

class QAbstractButton;
class QDialog;
class QDialogButtonBox;
class QWidget;

namespace veltrica {

// The text as Qt shows it; the line breaks of the texts table ("\r") become "\n".
QString UiText(TextId id);
std::string MessageText(TextId id);

// " mm" or " mil" in the current language, as the suffix of a length field.
QString UnitSuffix(bool mil);

// Tool tip and status-line text of a "short|long" hint.
void SetHint(QWidget* widget, TextId hint);

// Where the help requests of dialogs go: the main window installs its help
// window here. Without a handler (a dialog alone in a test) nothing opens.
void SetHelpHandler(std::function<void(int context)> handler);
void RequestHelp(int context);

// A click on `button` and F1 in `dialog` ask for help on `context`, telling
// `alsoTell` (the dialog's own signal) too.
void ConnectHelp(QWidget* dialog, QAbstractButton* button, int context,
                 std::function<void(int)> alsoTell = {});

// OK and Cancel (and Help when `helpContext` > 0) wired to accept, reject
// and the dialog's help request.
QDialogButtonBox* DialogButtons(QDialog* dialog, int helpContext,
                                std::function<void(int)> helpRequested);

}  // namespace veltrica
