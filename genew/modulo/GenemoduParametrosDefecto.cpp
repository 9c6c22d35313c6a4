// The default rows of the parameter tables and the default numeric templates.
#include "genew/modulo/GenemoduParametrosDefecto.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QStringList>

#include <stdexcept>

namespace genemodu {

namespace {

// Builds the default row of a one-row parameter table and posts it.
// AgregarParamGeneralesPorDefecto supplies the values in a lambda, which AgregarFilaPorDefecto
// runs between Append and Post. The values go through AsignarSiExiste, so the same list serves
// tables that lack some of the columns. Texts of several lines come from Lineas, which relies on
// this line break.
const QString kSalto = QStringLiteral("\r\n");

// The only evidence used is the wording of the exception, in any letter case. A message with
// neither phrase counts as another failure, and AgregarFilaPorDefecto then lets it propagate.
bool EsViolacionClave(const std::exception &e)
{
    const QString texto = QString::fromUtf8(e.what());
    return texto.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive);
}

// The last line is closed as well: {"a", "b"} gives "a\r\nb\r\n". An empty string in the list
// becomes a blank line.
QString Lineas(const QStringList &lineas)
{
    return lineas.join(kSalto) + kSalto;
}

} // namespace

void AgregarFilaPorDefecto(TDataSet *Tabla, const std::function<void(TDataSet *)> &Asignar)
{
    Tabla->Append();
    // Filling the row is inside the try too, so an exception from Asignar also cancels the append.
    try {
        Asignar(Tabla);
        Tabla->Post();
    } catch (const std::exception &e) {
        // Cancel precedes the test, so the pending row is dropped whether the exception is
        // rethrown or absorbed.
        Tabla->Cancel();
        if (!EsViolacionClave(e)) throw;
        TModuloDatos::RefrescarTabla(Tabla);
    }
}

void AsignarSiExiste(TDataSet *Tabla, const char *Campo, const QString &Valor)
{
    if (TField *f = Tabla->FindField(QString::fromLatin1(Campo))) f->SetAsString(Valor);
}

QString PlantillasNumericasPorDefecto()
{
    // The position in this array gives the template its number, so a group inserted in the middle
    // renumbers those after it. The loop bound below must match the number of groups.
    const char *palabras[] = {
        "Cantidad,Peso,Volumen,Stock,PuntoPedido,LoteMinimo,LoteOptimo,Masa,Plazo,Tiempo,Horas,Dias,Bultos,Piezas,"
        "Disponible",
        "Precio,Tarifa",
        "Importe,Seguros,Fletes,Comision,Portes,Riesgo,Base,Valor,Coste,Costo,Saldo,Beneficio,Presupuesto,Impuesto",
        "Porcentaje,Dto,Descuento,Rgo,Recargo",
        "Coeficiente,Factor,Redondeo,Cambio",
    };
    QStringList lineas;
    // n = 1 gives "PlantillaNumerica2=#,###.## Precio,Tarifa". arg() is applied to the prefix
    // alone, before the words are appended.
    for (int n = 0; n < 5; ++n)
        lineas << QStringLiteral("PlantillaNumerica%1=#,###.## ").arg(n + 1) + QString::fromLatin1(palabras[n]);
    return Lineas(lineas);
}

void AgregarParamGeneralesPorDefecto(TDataSet *ParamGenerales, const QString &MascaraEstandar)
{
    // Capturing the mask by reference holds because AgregarFilaPorDefecto calls the lambda before
    // it returns.
    AgregarFilaPorDefecto(ParamGenerales, [&MascaraEstandar](TDataSet *t) {
        // With a fixed number, two workstations that both add the defaults collide on the key
        // instead of leaving two rows.
        AsignarSiExiste(t, "IdRegistro", QStringLiteral("1"));
        AsignarSiExiste(t, "TipoCombinacionTramas", QStringLiteral("Standard"));
        AsignarSiExiste(t, "CaracterSeparadorASCII", QStringLiteral("@"));
        for (const char *campo : {"SolicitarDialogoImpresora", "DtosCascadaVenta", "IncorporarDAmpliadaVenta",
                                  "DtosCascadaCompra", "IncorporarDAmpliadaCompra"})
            AsignarSiExiste(t, campo, QStringLiteral("SI"));
        for (const char *campo : {"IncluirPortesEnDtosVenta", "IVARgoFinanciacionVenta", "CantidadUdAltVenta",
                                  "IVARgoFinanciacionCompra", "CantidadUdAltCompra", "UdAltVentaEnPedido",
                                  "IntrastatActivado"})
            AsignarSiExiste(t, campo, QStringLiteral("NO"));
        AsignarSiExiste(t, "FmtVisualizacionPrevia", QStringLiteral("Normal"));
        for (const char *campo : {"TipoIVAPortesVenta", "NumeroDtosLineaVenta", "TipoIVAPortesCompra",
                                  "NumeroDtosLineaCompra", "FCompresionListados", "FCompresionTLetraListados"})
            AsignarSiExiste(t, campo, QStringLiteral("1"));
        AsignarSiExiste(t, "TipoPortesVenta", QStringLiteral("Debidos"));
        AsignarSiExiste(t, "PortesPagadosDesdeVenta", QStringLiteral("0"));
        AsignarSiExiste(t, "ControlImpresionGeneral", QStringLiteral("Ninguno"));
        AsignarSiExiste(t, "TipoLetraListados", QStringLiteral("Por Defecto"));
        AsignarSiExiste(t, "PlantillaNumericaStd", MascaraEstandar);
        AsignarSiExiste(t, "Idiomas",
                        Lineas({QStringLiteral("Castellano"), QStringLiteral("Frances"), QStringLiteral("Ingles"),
                                QStringLiteral("Italiano"), QStringLiteral("Portugues"), QStringLiteral("Aleman"),
                                QStringLiteral("Catalan"), QStringLiteral("Euskera"), QStringLiteral("Gallego")}));
        // Each line is a name, "=" and a comma-separated list, so a new category needs a line of
        // its own.
        AsignarSiExiste(t, "PerfilesCategoriasGA",
                        Lineas({QStringLiteral("Articulo=Familia"), QStringLiteral("Cliente=Zona,Sector,Segmento"),
                                QStringLiteral("Proveedor=Zona,Sector,Segmento"),
                                QStringLiteral("Cuenta=Zona,Sector,Segmento"), QStringLiteral("ParteF=ParteFabricacion"),
                                QStringLiteral("Proceso=Planificacion")}));
        // The words between "$" signs are stored literally; nothing is replaced here. The empty
        // strings give the blank lines between the paragraphs.
        AsignarSiExiste(t, "TextoEMailEnvioDocs",
                        Lineas({QStringLiteral("Adjunto le remitimos Nuestro Documento de $TipoDocumento$ N.$NumeroDocumento$"),
                                QString(), QStringLiteral("$FirmaEmpresa$"), QString(),
                                QStringLiteral("$InformacionVerificacionFirma$"), QString(),
                                QStringLiteral("$PublicidadKRM$")}));
        AsignarSiExiste(t, "ModoMargenBeneficio", QStringLiteral("Simple"));
        AsignarSiExiste(t, "PlantillaNumericaExt", PlantillasNumericasPorDefecto());
    });
}

} // namespace genemodu
