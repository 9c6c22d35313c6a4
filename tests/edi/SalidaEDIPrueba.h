/*
 * Prepares a company, a customer and an output path for tests that write EDI messages, and reads
 * the results back. SetUp adds its data to the base fixture and only sets the path; the code under
 * test has to create the file. The reading helpers then decode and split that file, while the log
 * is read from its table.
 */
#pragma once
// The outbound EDI messages over the delivery-schedule fixture (DelinsPrueba.h): the document
// tables, the euro, the company's EDI mailbox "EMISOR'1", the output file read back, and the
// LOGEDI rows.
#include "DelinsPrueba.h"

#include "platform/rtl/Cp1252.h"

class SalidaEDI : public AlmacenMensajes
{
protected:
    QStringList TablasMas() const override
    {
        return AlmacenMensajes::TablasMas() + QStringList{QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO"),
                                                          QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"),
                                                          QStringLiteral("FACTURA"), QStringLiteral("COBRO"),
                                                          QStringLiteral("LPACKING"), QStringLiteral("ENVASE"),
                                                          QStringLiteral("LOGEDI"), QStringLiteral("TRANSPRT"),
                                                          QStringLiteral("PARAALMA")};
    }
    void SetUp() override
    {
        AlmacenMensajes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, AbreviaturaInternacional, Decimales, Cambio) "
                                "VALUES (1, 'Euro', 'EUR', 'EUR', 2, 1)"));
        // The doubled quote is SQL's escape: the stored mailbox holds one apostrophe, as does the
        // customer's name below, so the output has to cope with it.
        Ejecutar(QStringLiteral("UPDATE PARAODET SET NumeroBuzonPVA = 'EMISOR''1', DireccionRemitente = 'Talleres Vuvuri'"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoMoneda = 1, Direccion = 'Polígono Ibaiondo 4', Poblacion = 'Eibar', "
                                "RazonSocial = 'O''Neill Motor Iberica, S.A.' WHERE Codigo = 7"));
        salida = dir.filePath(QStringLiteral("salida.edi"));
    }

    void Plantilla(const QString &codigo, const QString &tipo, const QString &formato, const QString &texto)
    {
        Configuracion(codigo, tipo, formato, texto);
    }

    // The written file decoded from Windows-1252; empty when there is none.
    QString Leido() const
    {
        // A missing file and an empty one both give an empty text, so this alone cannot tell them
        // apart.
        QFile f(salida);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return Cp1252::decode(f.readAll());
    }
    QStringList LineasLeidas() const
    {
        // Splitting "A\r\nB\r\n" gives A, B and an empty piece after the last line end; only that
        // piece is removed, so blank lines inside the file still count. With no file the single
        // empty piece goes too and the list is empty.
        QStringList l = Leido().split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    QStringList Log() { return Filas(QStringLiteral("SELECT Id, TipoDocumento, NumeroDocumento, Situacion, IdDocumentoEDI FROM LOGEDI ORDER BY Id")); }

    QString salida;
};
