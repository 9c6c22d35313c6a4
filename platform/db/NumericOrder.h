#pragma once
// Sorting rows whose key values are all numbers, dates, booleans or null: each row's keys are
// read once into one array, rather than out of both rows at every comparison.
#include <QList>

#include <span>

struct TRecord;

// A key part: the stored column it reads and whether it runs descending.
struct TNumericKeyPart
{
    int Column;
    bool Descending;
};

// Sorts `rows` stably in the order CompareValues gives the stored values of `parts` (each part
// in turn, descending parts reversed). False, leaving `rows` as they were, when a row lacks a
// column or holds a key value that is not a number, a date, a boolean or null.
bool SortByNumericKeys(QList<TRecord *> &rows, std::span<const TNumericKeyPart> parts);
