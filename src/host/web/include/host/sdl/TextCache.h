#pragma once
// The shared painters include this name; in the web build it is the browser's version.
#include "host/web/TextCache.h"
