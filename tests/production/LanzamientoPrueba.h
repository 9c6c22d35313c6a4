#pragma once
// A company with a two-level route to launch, on top of the shared manufacturing orders
// (55 and 56, so the next free number is 57):
//
//   MESA, route R1 (version V1), 12,5 ordered in the tests
//     10  PATA, route R2, 4 per table, "Conjunto", consumed at operation 10
//           10  TACO      2,5 per leg  "Pieza"
//           20  TORNILLO  4 per leg    "Pieza"
//     20  TABLERO, version "VT", 1,5 per table, "Pieza"
//   operations of MESA/R1: 10 internal at MONT (30,50 an hour) by operator 1 (18,50 an hour),
//     with one alternative line at TORN; 20 external at supplier 7, 12,5 a piece, factor 2
//   operations of PATA/R2: 10 internal at TORN (20,25 an hour)
//   CAJA, route R1: no operations, no components.
//
// PARAPROD: IntervaloSecuencia 10, DiasSeguridadFEntregaOF 3; PARACALI: GenerarInfInspOF "SI".
// The production module records the inspection reports the launch asks for, and can be told
// to fail on one of them.
#include "OrdenFabricacionPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "production/PRODLANZ.h"

#include <stdexcept>

class ProduccionEspia : public TMDProduccion
{
public:
    using TMDProduccion::TMDProduccion;
    int GenerarInformeInspeccion(const QString &NumeroDocumento, const QString &Modo) override
    {
        informes << NumeroDocumento + u'|' + Modo;
        if (NumeroDocumento == fallarEn) throw std::runtime_error("fallo inyectado");
        return 0;
    }
    QStringList informes;
    QString fallarEn;
};

class Lanzamiento : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("ARTICULO"), QStringLiteral("RUTA"), QStringLiteral("COMPONEN"),
                            QStringLiteral("OPERCION"), QStringLiteral("OPERALT"), QStringLiteral("CORDEN"),
                            QStringLiteral("OORDALT"), QStringLiteral("COMPOPED"), QStringLiteral("PROCESO"),
                            QStringLiteral("OPERARIO"), QStringLiteral("LPEDIDO"), QStringLiteral("PROVOPE"),
                            QStringLiteral("PROVOPER")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM PARAPROD"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, IntervaloSecuencia, DiasSeguridadFEntregaOF) VALUES (1, 10, 3)"));
        Ejecutar(QStringLiteral("DELETE FROM PARACALI"));
        Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, GenerarInfInspOF) VALUES (1, 'SI')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de roble'), ('PATA', 'Pata torneada'), "
                                "('TACO', 'Taco'), ('TORNILLO', 'Tornillo'), ('TABLERO', 'Tablero'), ('CAJA', 'Caja')"));
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Version) VALUES ('MESA', 'R1', 'V1'), "
                                "('PATA', 'R2', 'V2'), ('CAJA', 'R1', 'V1')"));
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "CodigoRutaComponente, Cantidad, Tipo, NumeroOperacion) VALUES "
                                "('MESA', 'R1', 10, 'PATA', 'R2', 4, 'Conjunto', 10), "
                                "('MESA', 'R1', 20, 'TABLERO', 'VT', 1.5, 'Pieza', 0), "
                                "('PATA', 'R2', 10, 'TACO', '', 2.5, 'Pieza', 10), "
                                "('PATA', 'R2', 20, 'TORNILLO', '', 4, 'Pieza', 10)"));
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, "
                                "Descripcion, CodigoOperario, Precio, FactorConversionCompra, TiempoPreparacionPrev, "
                                "TiempoEjecucionPrev, CodigoGama) VALUES "
                                "('MESA', 'R1', 10, 'MONT', 'Interna', 'Montaje', 1, 0, 0, 0.5, 0.25, 'G1'), "
                                "('MESA', 'R1', 20, '7', 'Externa', 'Barnizado', 0, 12.5, 2, 0, 0, ''), "
                                "('PATA', 'R2', 10, 'TORN', 'Interna', 'Torneado', 0, 0, 1, 0.75, 0.1, '')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERALT (CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, CodigoProceso, "
                                "TipoOperacion, Descripcion) VALUES ('MESA', 'R1', 10, 1, 'TORN', 'Interna', 'Montaje en torno')"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, TarifaCTS) VALUES ('MONT', 30.5), ('TORN', 20.25)"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, TarifaHoraria) VALUES (1, 'Ana', 18.5)"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroOrden) VALUES "
                                "(120, 3, 'MESA', 12.5, 77), (121, 1, 'MESA', 2.5, 0)"));
        delete MDProduccion;
        espia = new ProduccionEspia(QCoreApplication::instance());
        espia->ModuloDatosCreate(espia);
        MDProduccion = espia;
        TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
        lanzador = std::make_unique<TfPRODLANZ>();
        lanzador->LanzamientoOrdenSinMensajeProgreso = true;
        dialogos.clear();
    }

    void TearDown() override
    {
        lanzador.reset();
        OrdenFabricacion::TearDown();
    }

    struct Peticion
    {
        int numero = 0;
        QString tipo = QStringLiteral("Todos los Niveles");
        QString descripcion;
        QString articulo = QStringLiteral("MESA");
        double cantidad = 12.5;
        QString pedido;
        TDateTime fecha = 45000;
        TDateTime entrega = 45010;
        QString ruta = QStringLiteral("R1");
        QString lote = QStringLiteral("L-1");
        bool variables = false;
        QString situacion = QStringLiteral("Abierta");
    };

    // Launches and answers the new order number; `correcto` gets the launch's result.
    int Lanzar(const Peticion &p, bool *correcto = nullptr)
    {
        int nuevo = -1;
        const bool r = lanzador->LanzamientoOrden(QStringLiteral("Lanzamiento Ordenes"), p.numero, p.tipo, QStringLiteral("Normal"),
                                                  p.descripcion, p.articulo, 0, p.cantidad, p.pedido, p.fecha, p.entrega, 0,
                                                  p.ruta, QString(), p.lote, QString(), p.variables, false, p.situacion,
                                                  QString(), QStringLiteral("Línea 1\r\nLínea 2"), nuevo);
        if (correcto) *correcto = r;
        return nuevo;
    }

    QStringList FilasEmpresa(const QString &sql) { return Filas(nucleo->Database, sql); }

    ProduccionEspia *espia = nullptr;
    std::unique_ptr<TfPRODLANZ> lanzador;
};
