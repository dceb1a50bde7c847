// Makes the public interface's declarations visible to its definitions.
#pragma once

#include "skinning/gtk/skin_frame.h"
