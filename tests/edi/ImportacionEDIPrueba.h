#pragma once
// Reading instructions of an EDIFACT order configuration whose header names the customer (our
// supplier number and the unloading point) and whose lines carry article, quantity and date.
inline constexpr const char *kInstruccionesImportacion =
    "[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\nFechaMensaje=BGM.4.1\r\nFormatoMensaje=UNH.3.1\r\n"
    "SuProveedor=NAD.3.1\r\n[LINEAS_CABECERA]\r\nPuntoDescarga=LOC.3.1\r\nCodigoAlternativo=LIN.4.1\r\n"
    "[LINEAS_LINEAS]\r\nCantidad=QTY.2.2\r\nFechaEntrega=DTM.2.2\r\n";
