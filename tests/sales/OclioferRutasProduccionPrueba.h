#pragma once
// The offer entry with line 5 of offer 1234 ordered: order line 12/1 made from it and, when
// asked, manufacturing order 77 launched for that order line ("Lanzada"), with the operations
// and work reports the tests give it. Work reports are re-posted through a production data
// module that keeps each call and answers false for the report numbers in `partesFallidos`,
// or, with `postear`, posts them as the production data module does.
#include "OclioferRutasCreacionPrueba.h"

#include "production/Prodmodu.h"

#include <QPointer>

class ProduccionDePrueba : public TMDProduccion
{
public:
    using TMDProduccion::TMDProduccion;
    bool ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte) override
    {
        partes << QStringLiteral("%1/%2").arg(CodigoOperario).arg(NumeroParte);
        if (postear) return TMDProduccion::ActualizarParte(CodigoOperario, Fecha, Hora, NumeroParte);
        return !fallidos.contains(NumeroParte);
    }
    QStringList partes;
    QList<int> fallidos;
    bool postear = false;
};

class RutasAProduccion : public FormularioRutasAuxiliares
{
protected:
    void SetUp() override
    {
        FormularioRutasAuxiliares::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ORDEN"), QStringLiteral("OORDEN"), QStringLiteral("CORDEN"), QStringLiteral("PARTE"),
                     QStringLiteral("ORDENFP"), QStringLiteral("UDADINTP"), QStringLiteral("UDADEXTP"), QStringLiteral("UDADCOMP"),
                     QStringLiteral("PARAODET")});
        anterior = MDProduccion;
        produccion = new ProduccionDePrueba(QCoreApplication::instance());
        produccion->ModuloDatosCreate(produccion);
        MDProduccion = produccion;
    }

    void TearDown() override
    {
        FormularioRutasAuxiliares::TearDown();
        if (MDProduccion == produccion.data() || !produccion) MDProduccion = anterior.data();
        delete produccion.data();
    }

    // Order line 12/1 made from offer line 1234/5; with an order number, the manufacturing
    // order launched for it.
    void LineaPedida(int orden = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroOferta, LineaOferta) "
                                "VALUES (12, 1, 'TORNILLO', 1, 1234, 5)"));
        if (orden)
            Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, CodigoRuta, NumeroPedido, Situacion) "
                                    "VALUES (%1, 'TORNILLO', '', '12/1', 'Lanzada')")
                         .arg(orden));
    }

    QStringList Consulta(const QString &sql) { return Filas(nucleo->Database, sql); }

    QPointer<ProduccionDePrueba> produccion;
    QPointer<TMDProduccion> anterior;
};
