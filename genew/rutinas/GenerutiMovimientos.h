#pragma once
// Stock movement type codes ("EC", "SV", "I" …) and the classes the warehouse, purchasing,
// sales and production rules ask about. Every class test takes a code or a text holding a
// movement description ("Entrada por Compra a Proveedor"); codes compare exactly, letter case
// counting.
#include <QString>

// The code of the movement description the text holds (anywhere, letter case counting); when
// it holds several, the last of the movement table's search order wins ("Regularización"
// beats "Inventario"). Empty when it holds none.
QString ObtenerCodigoTipoMovimiento(const QString &texto);

bool EsTipoMovimientoEntrada(const QString &tipo);       // EC EDE EDF EDV EEX EI EOF ET I R
bool EsTipoMovimientoSalida(const QString &tipo);        // SDC SEX SI SOF ST SDF SV
bool EsTipoMovimientoCompra(const QString &tipo);        // EC SDC
bool EsTipoMovimientoProveedor(const QString &tipo);     // EC EEX SDC SEX
bool EsTipoMovimientoVentaFabricacion(const QString &tipo); // EDV EOF EDF SV SOF
// The types whose rewriting does not treat a change of price, or of amount, by itself as a
// change of the movement: EDF EDE EDV ET SEX SI SOF ST SV.
bool EsTipoMovimientoSinRecalculo(const QString &tipo);
bool EsTipoMovimientoDefectuosas(const QString &tipo);   // EDF
