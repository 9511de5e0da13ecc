// Texts of the current language slot for widgets, and the OK / Cancel / Help
// row the shell's dialogs share.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "language/texts.h"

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

// OK and Cancel (and Help when `helpContext` > 0) wired to accept, reject
// and the dialog's help request.
QDialogButtonBox* DialogButtons(QDialog* dialog, int helpContext,
                                std::function<void(int)> helpRequested);

}  // namespace veltrica
