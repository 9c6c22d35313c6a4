// TfPRODLDHR: the engine's LTemporal for one route, its lines numbered from 1: each operation
// followed by its alternative operations and a blank line, one more blank line, then the
// materials header and one line per component.
#include "production/Prodldhr.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "production/PRODLDOFInterno.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using documentos_of::Numero;
using documentos_of::Texto;

namespace {

// 1/x, 0 when it is not finite.
double Inverso(double x)
{
    return SustituirValorNoFinito(1.0 / x, 0);
}

void IniciarLinea(TKRMTable *l, const QString &Articulo, const QString &Ruta, int &Linea)
{
    l->Append();
    EscribirColumna(l, QStringLiteral("CodigoArticulo"), Variant(Articulo));
    EscribirColumna(l, QStringLiteral("CodigoRuta"), Variant(Ruta));
    EscribirColumna(l, QStringLiteral("Linea"), Variant(Linea++));
    EscribirColumna(l, QStringLiteral("LineaMemo"), Variant(0));
}

QString CondicionRuta(const char *Alias, const QString &Articulo, const QString &Ruta)
{
    const QString a = QString::fromLatin1(Alias);
    return QStringLiteral(" WHERE ") + a + QStringLiteral(".CodigoArticulo = ") + almacen::Literal(Articulo) + QStringLiteral(" AND ")
        + a + QStringLiteral(".CodigoRuta = ") + almacen::Literal(Ruta);
}

} // namespace

void TfPRODLDHR::InsertarLineaEnBlanco(TfGENELIMP &Motor, const QString &Articulo, const QString &Ruta, int &Linea)
{
    IniciarLinea(Motor.LTemporal, Articulo, Ruta, Linea);
    Motor.LTemporal->Post();
}

void TfPRODLDHR::GenerarLineasRuta(TfGENELIMP &Motor, const QString &Articulo, const QString &Ruta)
{
    int linea = 1;
    auto operaciones = produccion::Consulta(QStringLiteral("SELECT O.*  FROM OPERCION O ") + CondicionRuta("O", Articulo, Ruta));
    for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
        GenerarLineaOperacion(Motor, operaciones.get(), Articulo, Ruta, QString(), linea);
        const QString numero = QString::number(qint64(Numero(operaciones.get(), "NumeroOperacion")));
        auto alternativas = produccion::Consulta(QStringLiteral("SELECT OA.*  FROM OPERALT OA ") + CondicionRuta("OA", Articulo, Ruta)
                                                 + QStringLiteral(" AND OA.NumeroOperacion = ") + almacen::Literal(numero));
        for (; alternativas && !alternativas->Eof(); alternativas->Next())
            GenerarLineaOperacion(Motor, alternativas.get(), Articulo, Ruta, numero, linea);
        InsertarLineaEnBlanco(Motor, Articulo, Ruta, linea);
    }
    InsertarLineaEnBlanco(Motor, Articulo, Ruta, linea);
    GenerarLineasComponentes(Motor, Articulo, Ruta, linea);
}

void TfPRODLDHR::GenerarLineaOperacion(TfGENELIMP &Motor, TDataSet *Operacion, const QString &Articulo, const QString &Ruta,
                                       const QString &NumeroPrincipal, int &Linea)
{
    // NumeroPrincipal: the number of the main operation of an alternative one; empty for the
    // operation itself.
    const bool alternativa = !NumeroPrincipal.isEmpty();
    TKRMTable *l = Motor.LTemporal;
    const QString numero = QString::number(qint64(Numero(Operacion, "NumeroOperacion")));
    const QString proceso = Texto(Operacion, "CodigoProceso");
    const QString tipo = Texto(Operacion, "TipoOperacion");
    const bool interna = tipo == QLatin1String("Interna");
    const bool porHora = Texto(Operacion, "UnidadTiempo") == QLatin1String("P/Hora");
    const double preparacion = Numero(Operacion, "TiempoPreparacionPrev");
    const double ejecucion = Numero(Operacion, "TiempoEjecucionPrev");

    IniciarLinea(l, Articulo, Ruta, Linea);
    EscribirColumna(l, QStringLiteral("NumeroOperacion"), Variant(alternativa ? QStringLiteral("Alt") : numero));
    EscribirColumna(l, QStringLiteral("NumeroOperacionBar"), Variant(u'*' + (alternativa ? NumeroPrincipal : numero) + u'*'));
    EscribirTexto(l, QStringLiteral("CodigoProceso"), proceso);
    EscribirTexto(l, QStringLiteral("TipoOperacion"), tipo);
    if (!alternativa) {
        EscribirTexto(l, QStringLiteral("CodigoOperacion"), Texto(Operacion, "CodigoOperacion"));
        EscribirColumna(l, QStringLiteral("Cantidad"), Variant(1.0));
    }
    EscribirTexto(l, QStringLiteral("UnidadTiempo"), Texto(Operacion, "UnidadTiempo"));
    EscribirColumna(l, QStringLiteral("PorcentajeDefectuosas"), Variant(Numero(Operacion, "PorcentajeDefectuosas")));
    const QString gamas = Texto(Operacion, "CodigoGama");
    EscribirTexto(l, QStringLiteral("CodigoGama"), gamas);
    EscribirTexto(l, QStringLiteral("CodigoUtillaje"), Texto(Operacion, "CodigoUtillaje"));
    EscribirTexto(l, QStringLiteral("OperacionCronometrada"), Texto(Operacion, "OperacionCronometrada"));
    EscribirColumna(l, QStringLiteral("CodigoOperario"), Variant(qint64(Numero(Operacion, "CodigoOperario"))));
    EscribirTexto(l, QStringLiteral("TextoAviso"), Texto(Operacion, "TextoAviso"));
    EscribirColumna(l, QStringLiteral("TiempoPreparacionPrev"), Variant(preparacion));

    // The process centre of an internal operation, the supplier of any other.
    QString nombre;
    bool hayNombre = false;
    if (interna) {
        auto p = produccion::Consulta(QStringLiteral("SELECT Descripcion FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso),
                                      QStringLiteral("Open,Silencio"));
        hayNombre = p && !p->Eof();
        if (hayNombre) nombre = Texto(p.get(), "Descripcion");
    } else {
        int proveedor = 0;
        if (produccion::EnteroDe(proceso, proveedor)) {
            auto p = produccion::Consulta(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor),
                                          QStringLiteral("Open,Silencio"));
            hayNombre = p && !p->Eof();
            if (hayNombre) nombre = Texto(p.get(), "Nombre");
        }
    }
    const QString texto = Texto(Operacion, "Descripcion") + kCRLF + Texto(Operacion, "DescripcionAmpliada");
    if (!ListarDescripcionProceso->isChecked()) EscribirTexto(l, QStringLiteral("Descripcion"), texto);
    else if (hayNombre) EscribirTexto(l, QStringLiteral("Descripcion"), nombre + kCRLF + texto);

    if (porHora) {
        EscribirColumna(l, QStringLiteral("TiempoEjecucionPrev"), Variant(Inverso(ejecucion)));
        if (!alternativa) EscribirColumna(l, QStringLiteral("ProduccionHoraPrev"), Variant(ejecucion));
    } else {
        EscribirColumna(l, QStringLiteral("TiempoEjecucionPrev"), Variant(ejecucion));
        if (!alternativa) EscribirColumna(l, QStringLiteral("ProduccionHoraPrev"), Variant(Inverso(ejecucion)));
    }

    EscribirTexto(l, QStringLiteral("ModalidadGama"), produccion::ModalidadesGama(gamas));

    if (ListadoValorado->isChecked()) {
        if (!interna) {
            EscribirColumna(l, QStringLiteral("Valoracion"), Variant(Numero(Operacion, "Precio")));
        } else {
            auto p = produccion::Consulta(QStringLiteral("SELECT TarifaCTS FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso),
                                          QStringLiteral("Open,Silencio"));
            if (p && !p->Eof()) {
                const double tarifa = Numero(p.get(), "TarifaCTS");
                const double tiempo = porHora ? SustituirValorNoFinito(preparacion + 1.0 / ejecucion, 0) : preparacion + ejecucion;
                EscribirColumna(l, QStringLiteral("Valoracion"), Variant(tarifa * tiempo));
            }
        }
    }
    l->Post();
}

void TfPRODLDHR::GenerarLineasComponentes(TfGENELIMP &Motor, const QString &Articulo, const QString &Ruta, int &Linea)
{
    TKRMTable *l = Motor.LTemporal;
    auto componentes = produccion::Consulta(QStringLiteral("SELECT C.*  FROM COMPONEN C ") + CondicionRuta("C", Articulo, Ruta));
    IniciarLinea(l, Articulo, Ruta, Linea);
    EscribirColumna(l, QStringLiteral("Descripcion"), Variant(QStringLiteral("M A T E R I A L E S")));
    EscribirColumna(l, QStringLiteral("Observaciones"), Variant(QStringLiteral("N.Op. - Cantidad")));
    l->Post();
    for (; componentes && !componentes->Eof(); componentes->Next()) {
        const QString componente = Texto(componentes.get(), "CodigoComponente");
        const QString rutaComponente = Texto(componentes.get(), "CodigoRutaComponente");
        const double cantidad = Numero(componentes.get(), "Cantidad");
        const qint64 operacion = qint64(Numero(componentes.get(), "NumeroOperacion"));
        QString descripcion = componente;
        if (!rutaComponente.isEmpty()) descripcion += QStringLiteral("  ") + rutaComponente;
        QString unidad;
        auto art = produccion::Consulta(QStringLiteral("SELECT Descripcion, UnidadMedida FROM ARTICULO WHERE Codigo = ")
                                            + almacen::Literal(componente),
                                        QStringLiteral("Open,Silencio"));
        if (art && !art->Eof()) {
            descripcion += QStringLiteral("  ") + Texto(art.get(), "Descripcion");
            unidad = Texto(art.get(), "UnidadMedida");
        }
        IniciarLinea(l, Articulo, Ruta, Linea);
        EscribirColumna(l, QStringLiteral("Descripcion"), Variant(descripcion));
        EscribirColumna(l, QStringLiteral("Cantidad"), Variant(cantidad));
        EscribirColumna(l, QStringLiteral("NumeroOperacionDescuento"), Variant(operacion));
        EscribirTexto(l, QStringLiteral("DescuentoManual"), Texto(componentes.get(), "DescuentoManual"));
        if (ListadoValorado->isChecked() && MDAlmacen) {
            const double medio = MDAlmacen->PrecioMedio(componente);
            EscribirColumna(l, QStringLiteral("TiempoEjecucionPrev"), Variant(medio));
            EscribirColumna(l, QStringLiteral("Valoracion"), Variant(cantidad * medio));
        }
        EscribirColumna(l, QStringLiteral("Observaciones"),
                        Variant(QString::number(operacion).left(4).rightJustified(4) + QStringLiteral("    ")
                                + Texto(componentes.get(), "Cantidad").left(8).rightJustified(8) + unidad));
        l->Post();
    }
}
