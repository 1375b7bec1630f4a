// The desktop links the system's compiled stb library; the browser build compiles the parts it
// uses from the same headers.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
