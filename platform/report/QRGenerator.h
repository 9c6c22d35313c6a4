#pragma once
// TQRGenerador: one run of a report over its data set. It walks the records, prints the
// bands in the report's order (title once; page header and column header at the top of each
// page; group headers and footers as group expressions change; detail and its child bands and
// sub-details per record; summary at the end; page footer at the bottom of each page), breaks
// pages where the next band does not fit or a band forces it, keeps the running sums of the
// expressions, and hands every finished page to the report's printer.
#include "platform/report/QRDraw.h"

class TQuickRep;

// Runs the report; the pages end up in its printer.
void QRGenerarInforme(TQuickRep &Informe);
