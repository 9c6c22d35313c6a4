// TfOCLIOFER: the auxiliary route of the current line leaves the offer as a production route of
// its article (RUTA, OPERCION, OPERALT, COMPONEN) or as a work-order template (ORDENFP with its
// internal, external and component units); both create the component articles that do not exist
// yet. Replacing an existing route or template and writing the new one are one unit of work: a
// failure keeps the old one. Also the route panel's print and the sending of the offer to the
// document-exchange platform.
#include "sales/Ocliofer.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "production/PRODLDRA.h"
#include "sales/OclioferRutasCopiaFilas.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

const QString kSilenciosa = QStringLiteral("Silenciosa");

bool Preguntar(const QString &Texto)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Texto, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

// The rows of a table of the route shown (document, article, route code) in the order given.
std::unique_ptr<TKRMQuery> FilasRuta(QObject *Owner, TDataSet *Ruta, const QString &Tabla, const QString &Orden)
{
    return almacen::Abrir(Owner, QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" WHERE NumeroDocumento = ")
                                     + almacen::Literal(TextoCampo(Ruta, QStringLiteral("NumeroDocumento")))
                                     + QStringLiteral(" AND CodigoArticulo = ")
                                     + almacen::Literal(TextoCampo(Ruta, QStringLiteral("CodigoArticulo")))
                                     + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(TextoCampo(Ruta, QStringLiteral("CodigoRuta")))
                                     + QStringLiteral(" ORDER BY ") + Orden);
}

// The unit of work of an export: the statements of Escribir are kept only when it answers true;
// otherwise everything it did is undone. Inside a unit already open, that one answers for all.
bool EnUnidadDeTrabajo(const std::function<bool()> &Escribir)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    const bool propia = !TransaccionEnCurso;
    if (propia && !fGENEINIC->IniciarTransaccion()) return false;
    bool correcto = false;
    try {
        correcto = Escribir();
    } catch (...) {
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else ErrorEnTransaccion = true;
        throw;
    }
    if (!propia) {
        if (!correcto) ErrorEnTransaccion = true;
        return correcto;
    }
    if (correcto) return fGENEINIC->FinalizarTransaccion();
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    return false;
}

// The component article created when it names none; the created ones listed.
void CrearArticuloSiFalta(TKRMQuery &Componente, QString &Creados)
{
    const QString codigo = Componente.FieldByName(QStringLiteral("CodigoComponente"))->AsString();
    if (codigo.trimmed().isEmpty() || rutasprod::ExisteArticulo(codigo)) return;
    const QString descripcion = Componente.FieldByName(QStringLiteral("Descripcion"))->AsString();
    if (rutasprod::CrearArticulo(codigo, descripcion)) Creados += QStringLiteral("\r\n") + codigo + QStringLiteral(" - ") + descripcion;
}

void AvisarCreados(const QString &Creados)
{
    if (!Creados.isEmpty())
        MensajeSegunSilencio(QStringLiteral("Los siguientes componentes han sido creados en el Maestro de Artículos. No olvide completar sus datos.")
                             + Creados);
}

// Opens a production form by its class and stands its Table1 on the key given.
void AbrirYSituar(const QString &Clase, const QString &Nombre, const QList<Variant> &Clave)
{
    QWidget *w = ModuloDatos->LlamarPrograma(Clase, Nombre);
    if (!w) return;
    if (auto *t = w->findChild<TKRMTable *>(QStringLiteral("Table1"))) t->FindKey(Clave);
}

} // namespace

// ---- The article of an export ------------------------------------------------------------------

namespace {

// The route's article; when it has none, the one the user chooses (never in silent mode).
bool ArticuloExportacion(TDataSet *Ruta, const QString &Modo, QString &Articulo)
{
    Articulo = TextoCampo(Ruta, QStringLiteral("CodigoArticulo"));
    if (!Articulo.trimmed().isEmpty()) return true;
    if (Modo == kSilenciosa) return false;
    if (!Preguntar(QStringLiteral("La Ruta Auxiliar no tiene un Artículo definido. Debe escoger uno. ¿Desea continuar?"))) return false;
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    if (!elegido.isArray() || elegido.count() == 0) return false;
    Articulo = elegido[0].toString();
    return !Articulo.trimmed().isEmpty();
}

} // namespace

// ---- Production route ------------------------------------------------------------------------------

void TfOCLIOFER::ExportarRutaAuxiliarARuta(const QString &Modo, QString &CodigoRuta)
{
    CodigoRuta.clear();
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    const bool silenciosa = Modo == kSilenciosa;
    QString articulo;
    if (!ArticuloExportacion(Table11, Modo, articulo)) return;
    CrearTablasQueFaltan({"RUTA", "OPERCION", "OPERALT", "COMPONEN", "PARAPROD"});

    QString codigo = TextoCampo(Table11, QStringLiteral("CodigoRuta"));
    if (codigo.isEmpty() && almacen::PrimerValor(QStringLiteral("SELECT UtilizarSoloRutaStd FROM PARAPROD")).trimmed() != QLatin1String("SI")
        && !silenciosa) {
        PreguntaSegunSilencio(QStringLiteral("Introduzca el Código de Ruta: "), codigo);
        codigo = codigo.trimmed();
    }
    const QString clave = QStringLiteral("CodigoArticulo = ") + almacen::Literal(articulo) + QStringLiteral(" AND CodigoRuta = ")
        + almacen::Literal(codigo);
    const bool existe = almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM RUTA WHERE ") + clave) > 0;
    if (existe && !silenciosa && !Preguntar(QStringLiteral("Ya existe la Ruta. ¿Desea actualizarla?"))) return;

    const auto fijarClave = [&](rutasprod::Valores &v) {
        rutasprod::Fijar(v, QStringLiteral("CodigoArticulo"), almacen::Literal(articulo));
        rutasprod::Fijar(v, QStringLiteral("CodigoRuta"), almacen::Literal(codigo));
    };
    const QStringList sinDocumento{QStringLiteral("NumeroDocumento")};
    QString creados;
    const bool escrita = EnUnidadDeTrabajo([&]() {
        if (existe)
            for (const char *tabla : {"RUTA", "OPERCION", "OPERALT", "COMPONEN"})
                if (almacen::EsFallo(almacen::Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla)
                                                       + QStringLiteral(" WHERE ") + clave)))
                    return false;
        rutasprod::Valores cabecera = rutasprod::ValoresCoincidentes(Table11, rutasprod::ColumnasTabla(this, QStringLiteral("RUTA")), sinDocumento);
        fijarClave(cabecera);
        if (!rutasprod::Insertar(QStringLiteral("RUTA"), cabecera)) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible copiar la Ruta Auxiliar!"));
            return false;
        }
        // Operations with their alternatives; a row that cannot be written is left out, and an
        // operation left out takes its alternatives with it.
        const QStringList columnasOperacion = rutasprod::ColumnasTabla(this, QStringLiteral("OPERCION"));
        const QStringList columnasAlternativa = rutasprod::ColumnasTabla(this, QStringLiteral("OPERALT"));
        if (const auto ops = FilasRuta(this, Table11, QStringLiteral("OPERAUX"), QStringLiteral("NumeroOperacion")))
            for (ops->First(); !ops->Eof(); ops->Next()) {
                rutasprod::Valores v = rutasprod::ValoresCoincidentes(ops.get(), columnasOperacion, sinDocumento);
                fijarClave(v);
                if (ops->FieldByName(QStringLiteral("TipoOperacion"))->AsString() == QLatin1String("Interna"))
                    rutasprod::Fijar(v, QStringLiteral("Precio"), almacen::LiteralNumero(0));
                if (!rutasprod::Insertar(QStringLiteral("OPERCION"), v)) continue;
                const auto alts = FilasRuta(this, Table11, QStringLiteral("OPALTAUX"),
                                            QStringLiteral("NumeroOperacion, Linea"));
                if (!alts) continue;
                const int numero = ops->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger();
                for (alts->First(); !alts->Eof(); alts->Next()) {
                    if (alts->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger() != numero) continue;
                    rutasprod::Valores a = rutasprod::ValoresCoincidentes(alts.get(), columnasAlternativa, sinDocumento);
                    fijarClave(a);
                    rutasprod::Insertar(QStringLiteral("OPERALT"), a);
                }
            }
        const QStringList columnasComponente = rutasprod::ColumnasTabla(this, QStringLiteral("COMPONEN"));
        if (const auto comps = FilasRuta(this, Table11, QStringLiteral("COMPOAUX"), QStringLiteral("NumeroSecuencia")))
            for (comps->First(); !comps->Eof(); comps->Next()) {
                CrearArticuloSiFalta(*comps, creados);
                rutasprod::Valores v = rutasprod::ValoresCoincidentes(comps.get(), columnasComponente, sinDocumento);
                fijarClave(v);
                rutasprod::Insertar(QStringLiteral("COMPONEN"), v);
            }
        return true;
    });
    if (!escrita) return;
    CodigoRuta = codigo;
    if (silenciosa) return;
    AvisarCreados(creados);
    if (!Preguntar(QStringLiteral("¿Desea revisar la nueva Ruta generada?"))) return;
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Rutas")))
        AbrirYSituar(QStringLiteral("TfPRODRUTA"), QStringLiteral("fPRODRUTA"), {Variant(articulo), Variant(codigo)});
}

// ---- Work-order template ---------------------------------------------------------------------------

namespace {

// An operation or sequence number as a template unit: at least two digits.
QString Unidad(int Numero)
{
    return QStringLiteral("%1").arg(Numero, 2, 10, QLatin1Char('0'));
}

bool ExistePlantilla(const QString &Codigo)
{
    return almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM ORDENFP WHERE CodigoPlantilla = ") + almacen::Literal(Codigo)) > 0;
}

} // namespace

void TfOCLIOFER::ExportarRutaAuxiliarAPlantillaOT(const QString &Modo)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    QString articulo;
    if (!ArticuloExportacion(Table11, Modo, articulo)) return;
    CrearTablasQueFaltan({"ORDENFP", "UDADINTP", "UDADEXTP", "UDADCOMP"});
    const QString cliente = QString::number(EnteroCampo(Table1, QStringLiteral("CodigoCliente")));

    // A template of the article and customer, else of the article, may be rewritten.
    QString codigo = almacen::PrimerValor(QStringLiteral("SELECT CodigoPlantilla FROM ORDENFP WHERE CodigoArticulo = ")
                                          + almacen::Literal(articulo) + QStringLiteral(" AND CodigoCliente = ") + cliente);
    bool sustituir = false;
    if (!codigo.isEmpty()) {
        sustituir = Preguntar(QStringLiteral("Existe una plantilla de OT para este artículo y cliente. ¿Desea actualizarla?"));
    } else {
        codigo = almacen::PrimerValor(QStringLiteral("SELECT CodigoPlantilla FROM ORDENFP WHERE CodigoArticulo = ") + almacen::Literal(articulo));
        if (!codigo.isEmpty())
            sustituir = Preguntar(QStringLiteral("Existe una plantilla de OT para este artículo (cliente diferente). ¿Desea actualizarla?"));
    }
    if (!sustituir) {
        if (!Preguntar(QStringLiteral("¿Desea crear una nueva plantilla de OT?"))) return;
        codigo = articulo;
        for (;;) {
            PreguntaSegunSilencio(QStringLiteral("Indique el código de la nueva plantilla de OT."), codigo);
            codigo = codigo.trimmed();
            if (codigo.isEmpty()) return;
            if (!ExistePlantilla(codigo)) break;
            if (!Preguntar(QStringLiteral("El código indicado ya existe. ¿Desea intentarlo de nuevo?"))) return;
        }
    }

    const QString plantilla = almacen::Literal(codigo);
    QString creados;
    const bool escrita = EnUnidadDeTrabajo([&]() {
        if (sustituir)
            for (const char *tabla : {"ORDENFP", "UDADCOMP", "UDADEXTP", "UDADINTP"})
                if (almacen::EsFallo(almacen::Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla)
                                                       + QStringLiteral(" WHERE CodigoPlantilla = ") + plantilla)))
                    return false;
        if (!rutasprod::Insertar(QStringLiteral("ORDENFP"),
                                 {{QStringLiteral("CodigoPlantilla"), plantilla},
                                  {QStringLiteral("Descripcion"), almacen::Literal(TextoCampo(Table11, QStringLiteral("Descripcion")))},
                                  {QStringLiteral("CodigoArticulo"), almacen::Literal(articulo)},
                                  {QStringLiteral("CodigoCliente"), cliente},
                                  {QStringLiteral("Cantidad"), almacen::LiteralNumero(1)}})) {
            MensajeSegunSilencio(QStringLiteral("No ha sido posible crear la plantilla de OT"));
            return false;
        }
        if (const auto ops = FilasRuta(this, Table11, QStringLiteral("OPERAUX"), QStringLiteral("NumeroOperacion")))
            for (ops->First(); !ops->Eof(); ops->Next()) {
                const auto texto = [&](const char *c) { return almacen::Literal(ops->FieldByName(QString::fromLatin1(c))->AsString()); };
                const auto numero = [&](const char *c) { return ops->FieldByName(QString::fromLatin1(c))->AsFloat(); };
                const QString unidad = almacen::Literal(Unidad(ops->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger()));
                if (ops->FieldByName(QStringLiteral("TipoOperacion"))->AsString() == QLatin1String("Interna")) {
                    // "P/Hora" counts pieces an hour: the time of one piece.
                    double tiempo = numero("TiempoPreparacionPrev") + numero("TiempoEjecucionPrev");
                    if (ops->FieldByName(QStringLiteral("UnidadTiempo"))->AsString() == QLatin1String("P/Hora"))
                        tiempo = numero("TiempoEjecucionPrev") > 0 ? 1 / numero("TiempoEjecucionPrev") : 0;
                    rutasprod::Insertar(QStringLiteral("UDADINTP"),
                                        {{QStringLiteral("CodigoPlantilla"), plantilla},
                                         {QStringLiteral("Unidad"), unidad},
                                         {QStringLiteral("CodigoOperacion"), texto("CodigoOperacion")},
                                         {QStringLiteral("Descripcion"), texto("Descripcion")},
                                         {QStringLiteral("DescripcionAmpliada"), texto("DescripcionAmpliada")},
                                         {QStringLiteral("Cantidad"), almacen::LiteralNumero(1)},
                                         {QStringLiteral("CodigoProceso"), texto("CodigoProceso")},
                                         {QStringLiteral("Tiempo"), almacen::LiteralNumero(tiempo)},
                                         {QStringLiteral("Tarifa"), almacen::LiteralNumero(numero("Precio"))},
                                         {QStringLiteral("CodigoGama"), texto("CodigoGama")},
                                         {QStringLiteral("CodigoOperario"), QString::number(ops->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger())},
                                         {QStringLiteral("TipoOperacion"), almacen::Literal(QStringLiteral("Interna"))}});
                } else {
                    // An external operation's centre is its supplier.
                    rutasprod::Insertar(QStringLiteral("UDADEXTP"),
                                        {{QStringLiteral("CodigoPlantilla"), plantilla},
                                         {QStringLiteral("Unidad"), unidad},
                                         {QStringLiteral("CodigoOperacion"), texto("CodigoOperacion")},
                                         {QStringLiteral("Descripcion"), texto("Descripcion")},
                                         {QStringLiteral("DescripcionAmpliada"), texto("DescripcionAmpliada")},
                                         {QStringLiteral("Cantidad"), almacen::LiteralNumero(1)},
                                         {QStringLiteral("CodigoProveedor"),
                                          QString::number(ops->FieldByName(QStringLiteral("CodigoProceso"))->AsString().trimmed().toInt())},
                                         {QStringLiteral("PrecioTrabajos"), almacen::LiteralNumero(numero("Precio"))},
                                         {QStringLiteral("CodigoGama"), texto("CodigoGama")}});
                }
            }
        if (const auto comps = FilasRuta(this, Table11, QStringLiteral("COMPOAUX"), QStringLiteral("NumeroSecuencia")))
            for (comps->First(); !comps->Eof(); comps->Next()) {
                CrearArticuloSiFalta(*comps, creados);
                const QString componente = comps->FieldByName(QStringLiteral("CodigoComponente"))->AsString();
                const int proveedor = almacen::PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM ARTICULO WHERE Codigo = ")
                                                           + almacen::Literal(componente))
                                          .trimmed()
                                          .toInt();
                const auto numero = [&](const char *c) { return comps->FieldByName(QString::fromLatin1(c))->AsFloat(); };
                rutasprod::Insertar(QStringLiteral("UDADCOMP"),
                                    {{QStringLiteral("CodigoPlantilla"), plantilla},
                                     {QStringLiteral("Unidad"), almacen::Literal(Unidad(comps->FieldByName(QStringLiteral("NumeroSecuencia"))->AsInteger()))},
                                     {QStringLiteral("CodigoArticulo"), almacen::Literal(componente)},
                                     {QStringLiteral("Descripcion"), almacen::Literal(comps->FieldByName(QStringLiteral("Descripcion"))->AsString())},
                                     {QStringLiteral("CodigoProveedor"), QString::number(proveedor)},
                                     {QStringLiteral("Cantidad"), almacen::LiteralNumero(numero("Cantidad"))},
                                     {QStringLiteral("Precio"), almacen::LiteralNumero(numero("Precio") * (1 + numero("PorcentajeMargen") / 100))},
                                     {QStringLiteral("Importe"), almacen::LiteralNumero(numero("Importe"))}});
            }
        return true;
    });
    if (!escrita || Modo == kSilenciosa) return;
    AvisarCreados(creados);
    if (!Preguntar(QStringLiteral("¿Desea revisar la nueva plantilla de OT generada?"))) return;
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de Plantillas de Ordenes de Trabajo")))
        AbrirYSituar(QStringLiteral("TfFABRORDP"), QStringLiteral("fFABRORDP"), {Variant(codigo)});
}

// ---- The route panel's buttons and the platform ------------------------------------------------------

void TfOCLIOFER::pbExportar2_RutaAuxiliarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.TipoAccesoPrograma"));
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    bool faltan = false;
    if (const auto comps = FilasRuta(this, Table11, QStringLiteral("COMPOAUX"), QStringLiteral("NumeroSecuencia")))
        for (comps->First(); !comps->Eof() && !faltan; comps->Next())
            faltan = !rutasprod::ExisteArticulo(comps->FieldByName(QStringLiteral("CodigoComponente"))->AsString());
    if (faltan && ModuloDatos->TipoAccesoPrograma(CodigoUsuarioActual, QStringLiteral("Maestro de Artículos")) != QLatin1String("Total")) {
        MensajeSegunSilencio(QStringLiteral("Algunos componentes no existen en el sistema y usted no tiene permisos para crear artículos."));
        return;
    }
    ExportarRutaAuxiliarAPlantillaOT(QStringLiteral("Interactiva"));
}

void TfOCLIOFER::pbImprimir3Click(QObject *)
{
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    // The listing of auxiliary routes on the route shown.
    const QString documento = TextoCampo(Table11, QStringLiteral("NumeroDocumento"));
    const QString articulo = TextoCampo(Table11, QStringLiteral("CodigoArticulo"));
    const QString ruta = TextoCampo(Table11, QStringLiteral("CodigoRuta"));
    ListarRutasAuxiliares({documento, documento, articulo, articulo, ruta, ruta});
}

void TfOCLIOFER::ListarRutasAuxiliares(const QStringList &Rangos)
{
    TfPRODLDRA::DesdeDocumentoInicial = Rangos.value(0);
    TfPRODLDRA::HastaDocumentoInicial = Rangos.value(1);
    TfPRODLDRA::DesdeArticuloInicial = Rangos.value(2);
    TfPRODLDRA::HastaArticuloInicial = Rangos.value(3);
    TfPRODLDRA::DesdeRutaInicial = Rangos.value(4);
    TfPRODLDRA::HastaRutaInicial = Rangos.value(5);
    // The form frees itself when it closes.
    QPointer<TfPRODLDRA> listado = new TfPRODLDRA(QCoreApplication::instance());
    listado->ShowModal();
    if (listado) delete listado.data();
}

void TfOCLIOFER::pbEnviar_QBXClick(QObject *)
{
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.EnviarDocumentoTeskaNet"));
    TModuloDatos::RefrescarTabla(MDOdette->Parametros);
    if (TextoCampo(MDOdette->Parametros, QStringLiteral("CodigoUsuarioTESKANET")).trimmed().isEmpty()
        || TextoCampo(MDOdette->Parametros, QStringLiteral("ClaveAccesoTESKANET")).trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("No tiene configurado el servicio de QBX correctamente."));
        return;
    }
    if (!Preguntar(QStringLiteral("¿Está seguro de enviar la Oferta actual a la plataforma TESKA NET?"))) return;
    MDOdette->EnviarDocumentoConProgreso(QStringLiteral("Envío de Documentos a Plataforma Teska Net"), QStringLiteral("Oferta"),
                                         EnteroCampo(Table1, QStringLiteral("NumeroOferta")));
}
