// All that a file of features/ needs, beside its own messages and tables.
#pragma once

#include "config/config_reader.h"
#include "devserver/dev_server.h"
#include "devserver/player.h"
