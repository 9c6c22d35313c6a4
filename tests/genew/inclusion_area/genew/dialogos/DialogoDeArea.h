#pragma once

#include "purchasing/CCommodu.h"
