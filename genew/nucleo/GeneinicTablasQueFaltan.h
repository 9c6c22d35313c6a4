#pragma once
// A company's tables are made from their declaration the first time a form opens them. A form
// that only reads tables through its own statements makes the ones it reads first, so that on a
// new company its statements find them (empty) instead of failing.
#include <initializer_list>

void CrearTablasQueFaltan(std::initializer_list<const char *> Tablas);
