#pragma once
// The offer entry with the auxiliary routes of its lines in use: offer 1234 of customer 5 with
// line 5 of the article "TORNILLO" (version "V3", standard price 4.5) and line 6 of "TUERCA",
// the production parameters (sequence step 10, hours, not timed, planning reference "P1",
// stock discounted by hand), the process centres "C1" (hourly rate 42.5) and "C2" (20), the
// subcontractor 7, and production routes built by `RutaProduccion`. Every route row the form
// writes passes its checks: operations name an existing centre or supplier.
#include "OclioferPrueba.h"

#include "genew/dialogos/Genebusc.h"
#include "platform/ui/SpeedButton.h"

class FormularioRutasAuxiliares : public FormularioOfertasCliente
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("RUTA"), QStringLiteral("OPERCION"), QStringLiteral("OPERALT"), QStringLiteral("COMPONEN"),
                QStringLiteral("PROCESO"), QStringLiteral("PARAPROD"), QStringLiteral("CODIGOOP"), QStringLiteral("GCNTROL"),
                QStringLiteral("OPERARIO"), QStringLiteral("PROVEEDR")};
    }
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Parametros(QStringLiteral("Series = 'NO', TipoPrecio = 'Tarifa', Beneficio = 0, RutasAuxiliaresActivadas = 'SI', "
                                  "TipoPrecioRutasAuxiliares = 'Standard'"));
        Ejecutar(QStringLiteral("DELETE FROM PARAPROD"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, IntervaloSecuencia, UnidadTiempo, OperacionCronometrada, "
                                "OperacionPERT, DescuentoManual) VALUES (1, 10, 'Horas', 'NO', 'P1', 'SI')"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'V3', PrecioStandard = 4.5 WHERE Codigo = 'TORNILLO'"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, PrecioStandard) VALUES ('EJE', 'Eje de 20', 2), "
                                "('CHAPA', 'Chapa de 2 mm', 1.5)"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, TarifaCTS) VALUES ('C1', 'Torno', 42.5), "
                                "('C2', 'Prensa', 20)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Cincados Sur')"));
        Oferta(1234);
        LineaOferta(1234, 5);
        LineaOferta(1234, 6, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"));
    }

    // Opens the form on a line of offer 1234.
    TfOCLIOFER &AbrirEnLinea(int linea = 5)
    {
        TfOCLIOFER &f = Abrir();
        EXPECT_TRUE(f.Table1->FindKey({Variant(1234)}));
        EXPECT_TRUE(f.Table2->FindKey({Variant(1234), Variant(linea)}));
        dialogos.clear();
        return f;
    }

    // A production route of an article: operations 10 (centre C1, stored price 99), 20 (centre
    // C2) with one alternative, and 30 (external, supplier 7, price 3.5); with components,
    // "EJE" (2 units) and "PERDIDO" (no longer in the article master).
    void RutaProduccion(const QString &articulo, const QString &ruta, bool componentes = false)
    {
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion, Version) VALUES ('%1', '%2', 'Ruta %2', 'V1')")
                     .arg(articulo, ruta));
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, "
                                "Descripcion, TiempoPreparacionPrev, TiempoEjecucionPrev, UnidadTiempo, Precio) VALUES "
                                "('%1', '%2', 10, 'C1', 'Interna', 'Tornear', 0.5, 0.25, 'Horas', 99), "
                                "('%1', '%2', 20, 'C2', 'Interna', 'Prensar', 0, 0.1, 'Horas', 7), "
                                "('%1', '%2', 30, '7', 'Externa', 'Cincar', 0, 0, 'Horas', 3.5)")
                     .arg(articulo, ruta));
        Ejecutar(QStringLiteral("INSERT INTO OPERALT (CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, CodigoProceso, TipoOperacion, "
                                "Descripcion, UnidadTiempo, Precio) VALUES ('%1', '%2', 20, 1, 'C1', 'Interna', 'Prensar en torno', "
                                "'Horas', 5)")
                     .arg(articulo, ruta));
        if (!componentes) return;
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad, Tipo, "
                                "NumeroOperacion, ComponenteVariable, DescuentoManual) VALUES "
                                "('%1', '%2', 10, 'EJE', 2, 'Pieza', 10, 'NO', 'NO'), "
                                "('%1', '%2', 20, 'PERDIDO', 1, 'Pieza', 0, 'NO', 'NO')")
                     .arg(articulo, ruta));
    }

    // An auxiliary route header with operations (centre C1, price 30, margin 10), each of the
    // listed numbers with its alternatives `alternativas` (centre C2), and components.
    void RutaAuxiliar(const QString &documento, const QString &articulo, const QString &ruta, const QList<int> &operaciones,
                      const QList<int> &componentes = {}, const QList<int> &alternativas = {})
    {
        const auto q = [](QString v) { return QStringLiteral("'") + v.replace(u'\'', QLatin1String("''")) + u'\''; };
        const QString clave = q(documento) + QStringLiteral(", ") + q(articulo) + QStringLiteral(", ") + q(ruta);
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, Descripcion) VALUES (%1, 'Ruta')").arg(clave));
        for (int n : operaciones)
            Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, "
                                    "CodigoProceso, Descripcion, TiempoPreparacionPrev, TiempoEjecucionPrev, UnidadTiempo, Precio, "
                                    "PorcentajeMargen) VALUES (%1, %2, 'Interna', 'C1', 'Operación %2', 2, 0.5, 'Horas', 30, 10)")
                         .arg(clave)
                         .arg(n));
        for (int n : alternativas)
            Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, "
                                    "TipoOperacion, CodigoProceso, Descripcion, UnidadTiempo, Precio) VALUES "
                                    "(%1, %2, 1, 'Interna', 'C2', 'Alternativa de %2', 'Horas', 20)")
                         .arg(clave)
                         .arg(n));
        for (int n : componentes)
            Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                    "Descripcion, Cantidad, Precio, Importe, Tipo, ComponenteVariable, NumeroOperacion, DescuentoManual) "
                                    "VALUES (%1, %2, 'EJE', 'Eje', 1, 2, 2, 'Pieza', 'NO', 0, 'NO')")
                         .arg(clave)
                         .arg(n));
    }

    // Answers the record searches with the key values given (none: cancelled) and keeps what
    // was asked: "table/index/default value".
    void ElegirEnBusqueda(const QStringList &clave)
    {
        nucleo->BuscarRegistroConFiltro = [this, clave](const QString &tabla, int indice, const QString &, const QString &) {
            busquedas << tabla + u'/' + QString::number(indice) + u'/' + ParamBuscar.PosicionActual;
            if (clave.isEmpty()) return Variant::null();
            QList<Variant> valores;
            for (const QString &v : clave) valores << Variant(v);
            return Variant::fromArray(valores);
        };
    }

    // The rows of a route table of a document, their columns joined by "|", in key order.
    QStringList FilasDocumento(const char *tabla, const QString &columnas, const QString &documento,
                               const QString &orden = QString())
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT %1 FROM %2 WHERE NumeroDocumento = '%3'%4")
                                           .arg(columnas, QString::fromLatin1(tabla), QString(documento).replace(u'\'', QLatin1String("''")),
                                                orden.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orden));
    }
    int Cuenta(const char *tabla, const QString &documento)
    {
        return FilasDocumento(tabla, QStringLiteral("COUNT(*)"), documento).value(0).toInt();
    }

    void TearDown() override
    {
        if (nucleo) nucleo->BuscarRegistroConFiltro = nullptr;
        FormularioOfertasCliente::TearDown();
    }

    static QString Texto(TDataSet *tabla, const char *campo) { return tabla->FieldByName(QString::fromLatin1(campo))->AsString(); }

    QStringList busquedas;
};
