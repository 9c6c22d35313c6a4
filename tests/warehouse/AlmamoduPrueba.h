#pragma once
// The warehouse data module created on an active company, as the company's activation makes
// it, with the stock ledger and the tables the warehouse reads in the company database, one
// row of warehouse parameters (every switch "NO") and helpers to write movements and read them
// back.
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/Almamodu.h"

class ModuloAlmacen : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"MOVIMTO", "ARTICULO", "ALMACEN", "NALMACEN", "PARAALMA", "PARAPROD", "LPEDIDO", "PEDIDO",
                                  "LALBARAN", "LPEDIDOC", "PEDIDOC", "ENTRADA", "LENTRADA", "ORDEN", "OORDEN", "CORDEN",
                                  "PARTE", "ORDENF", "UDADINT", "PARTEF", "UDADCOM", "COMPONEN", "OPERCION", "PROCESO",
                                  "CLIENTE"})
            if (!Existe(nucleo->Database, QString::fromLatin1(tabla)))
                ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                    << tabla;
        for (const QString &tabla : TablasMas()) {
            TKRMTable t;
            t.SetTableName(tabla);
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla.toStdString();
        }
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, "
                                "ControlUbicaciones, AlertaStockArticulo, MontajeAutomatico) "
                                "VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        // The company's base currency has 2 decimals.
        DecimalesMonedaBase = 2;
        auto *modulo = new TMDAlmacen(QCoreApplication::instance());
        modulo->ModuloDatosCreate(modulo);
        MDAlmacen = modulo;
    }

    // The tables a derived fixture's cases need besides these: made with them, before any row
    // is written, and kept with them for the suite's later cases.
    virtual QStringList TablasMas() const { return {}; }

    TMDAlmacen &Modulo() { return *MDAlmacen; }

    // Changes the warehouse parameters ("ControlAlmacenes = 'SI'" …).
    void Parametros(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAALMA SET ") + asignaciones);
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    }

    void Articulo(const QString &codigo, const QString &comportamiento = QStringLiteral("Normal"))
    {
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('%1', 'Artículo %1', '%2')")
                     .arg(QString(codigo).replace(u'\'', QLatin1String("''")), comportamiento));
    }

    static TDateTime Dia(int dia, int mes = 3) { return EncodeDate(2026, mes, dia); }
    static TDateTime Hora(int hora, int minuto = 0) { return EncodeTime(hora, minuto, 0, 0); }

    // A movement of the article; its number (0 when the insertion failed: then `error` says why).
    int Movimiento(const QString &articulo, TDateTime fecha, TDateTime hora, const QString &tipo, double cantidad,
                   double precio, double importe, const QString &almacen = QString(), const QString &lote = QString(),
                   const QString &opciones = QString())
    {
        int numero = -1;
        error.clear();
        if (!Modulo().InsertarMovimiento(articulo, fecha, hora, tipo, 0, almacen, cantidad, precio, importe, 0, 0, lote, 0,
                                         QString(), QString(), QString(), opciones, numero, error))
            return 0;
        return numero;
    }

    // One column of a movement as text ("" for NULL) and as a number.
    QString Columna(int numero, const QString &columna)
    {
        const QStringList filas =
            Filas(nucleo->Database, QStringLiteral("SELECT %1 FROM MOVIMTO WHERE Numero = %2").arg(columna).arg(numero));
        return filas.isEmpty() ? QStringLiteral("<sin fila>") : filas.first();
    }
    double Cifra(int numero, const QString &columna) { return ConvertirTextoEnReal(Columna(numero, columna), QString()); }

    int FilasMovimientos(const QString &condicion = QStringLiteral("1 = 1"))
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE ") + condicion).value(0).toInt();
    }

    void Silenciosa() { nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa"); }

    QString error;
};
