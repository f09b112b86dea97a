#include "game/Coin.h"
