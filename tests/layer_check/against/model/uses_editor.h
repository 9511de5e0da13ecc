// A model header that reaches up into the editor: the layer check refuses it.
#include "editor/editor.h"
