// An editor file that uses the model below it and a system header.
#include <vector>

#include "model/element.h"
