/*
 * Creates the single Config on first use and keeps it.
 */
#include "game/Core/Config.h"

std::unique_ptr<Config> Config::_instance;

Config& Config::Instance() {
    if (!_instance) _instance.reset(new Config());
    return *_instance;
}
