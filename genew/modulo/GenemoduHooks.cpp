/*
 * Keeps the hooks in a function-local static, built on first call.
 */
#include "genew/modulo/GenemoduHooks.h"

GenemoduHooks &HooksGenemodu()
{
    static GenemoduHooks hooks;
    return hooks;
}
