// TfFACTGREC: the choice of customers, series, date, grouping, analysis groups and
// periodicities, and the generation of one delivery note per customer from its receipts.
//
// Numbers reach SQL as integers and texts as quoted literals only.
#include "sales/FACTGREC.h"

#include "sales/Factmodu.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_FACTGREC.h"

#include <QCheckBox>

#include <cmath>
#include <memory>

namespace {

// Tries of a new number for one colliding note before giving up.
constexpr int kIntentosNumeroAlbaranRecibos = 10;

QString TextoRecibo(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

double NumeroRecibo(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// A key violation as the servers word it.
bool EsViolacionClave(const QString &Texto)
{
    return Texto.toUpper().contains(QLatin1String("PRIMARY KEY")) || Texto.contains(QLatin1String("Key violation"));
}

} // namespace

TfFACTGREC::TfFACTGREC(QObject *Owner) : TForm(Owner), ui(new Ui::TfFACTGREC)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTGREC"));
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    FechaAlbaran = ui->FechaAlbaran;
    EditSerie = ui->EditSerie;
    EditTipoAgrupacion = ui->EditTipoAgrupacion;
    GenerarMensual = ui->GenerarMensual;
    GenerarTrimestral = ui->GenerarTrimestral;
    GenerarSemestral = ui->GenerarSemestral;
    GenerarAnual = ui->GenerarAnual;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    StatusBar1 = ui->StatusBar1;
    DesdeCliente->setMaxLength(9);
    HastaCliente->setMaxLength(9);
    FechaAlbaran->setMaxLength(10);

    CrearTablasQueFaltan({"CLIENTE", "RECIBO", "SERIE", "AGRPCION", "ALBARAN", "LALBARAN", "PARAFACT"});
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        return t;
    };
    Serie = tabla("Serie", "SERIE");
    Agrupacion = tabla("Agrupacion", "AGRPCION");
    Albaran = tabla("Albaran", "ALBARAN");
    LAlbaran = tabla("LAlbaran", "LALBARAN");
    DSSerie = new TKRMDataSource(this);
    DSSerie->setObjectName(QStringLiteral("DSSerie"));
    DSSerie->SetDataSet(Serie);
    DSAgrupacion = new TKRMDataSource(this);
    DSAgrupacion->setObjectName(QStringLiteral("DSAgrupacion"));
    DSAgrupacion->SetDataSet(Agrupacion);
    LAlbaran->BeforePost = [this](TDataSet *) { LAlbaranBeforePost(); };

    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbRangoGruposAnalisis->OnClick = [this](QObject *s) { pbRangoGruposAnalisisClick(s); };
    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC && IntroComoTabulador) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnCloseQuery = [this](QObject *, bool &Puede) { Puede = !Procesando; };
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Create();
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    for (TKRMTable *t : {Serie, Agrupacion, Albaran, LAlbaran})
        if (!t->Active()) t->Open();
    const bool series = almacen::PrimerValor(QStringLiteral("SELECT Series FROM PARAFACT")).trimmed() == QLatin1String("SI");
    EditSerie->setEnabled(series);
    EditSerie->setFocusPolicy(series ? Qt::StrongFocus : Qt::NoFocus);
    EditSerie->SetListSource(DSSerie);
    EditSerie->SetKeyField(QStringLiteral("Codigo"));
    EditSerie->SetListField(QStringLiteral("Descripcion"));
    EditTipoAgrupacion->SetListSource(DSAgrupacion);
    EditTipoAgrupacion->SetKeyField(QStringLiteral("Codigo"));
    EditTipoAgrupacion->SetListField(QStringLiteral("Descripcion"));
    Serie->First();
    if (!Serie->IsEmpty()) EditSerie->SetKeyValue(Serie->FieldByName(QStringLiteral("Codigo"))->AsString());
    Agrupacion->First();
    if (!Agrupacion->IsEmpty()) EditTipoAgrupacion->SetKeyValue(Agrupacion->FieldByName(QStringLiteral("Codigo"))->AsString());
    FechaAlbaran->SetText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), Date()));
    GruposAnalisisSeleccionados.clear();
    Procesando = false;
}

TfFACTGREC::~TfFACTGREC()
{
    delete ui;
}

bool TfFACTGREC::ReciboPasaFiltro(const QString &Periodicidad) const
{
    const QString p = Periodicidad.trimmed();
    if (p.isEmpty()) return false;
    if (p == QLatin1String("Mensual")) return GenerarMensual->isChecked();
    if (p == QLatin1String("Trimestral")) return GenerarTrimestral->isChecked();
    if (p == QLatin1String("Semestral")) return GenerarSemestral->isChecked();
    if (p == QLatin1String("Anual")) return GenerarAnual->isChecked();
    return true;
}

void TfFACTGREC::pbRangoGruposAnalisisClick(QObject *)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.SeleccionGruposAnalisis");
    GruposAnalisisSeleccionados = modulo.SeleccionGruposAnalisis(QStringLiteral("Articulo,Cliente"), GruposAnalisisSeleccionados, QString());
}

void TfFACTGREC::pbCancelarClick(QObject *)
{
    Close();
}

void TfFACTGREC::pbConformeClick(QObject *)
{
    if (Procesando) return;
    // A failed check keeps the dialog open for the answer to be mended.
    if (!ValidarEntero(DesdeCliente->Text().trimmed(), QStringLiteral("Desde Cliente"))) return;
    if (!ValidarEntero(HastaCliente->Text().trimmed(), QStringLiteral("Hasta Cliente"))) return;
    if (!ValidarFecha(FechaAlbaran->Text().trimmed(), QStringLiteral("Fecha Albarán"))) return;
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.NuevoNumeroAlbaran"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.InsertarMovimiento"));

    Procesando = true;
    CursorEspera espera;
    try {
        auto clientes = almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM CLIENTE WHERE Codigo >= ")
                                                    + QString::number(DesdeCliente->Text().trimmed().toInt())
                                                    + QStringLiteral(" AND Codigo <= ") + QString::number(HastaCliente->Text().trimmed().toInt())
                                                    + QStringLiteral(" ORDER BY Codigo"));
        for (; clientes && !clientes->Eof(); clientes->Next()) GenerarAlbaranCliente(*clientes);
    } catch (...) {
        Procesando = false;
        throw;
    }
    if (UltimoNumeroAlbaran != 0 && Albaran->FindKey({Variant(UltimoNumeroAlbaran)})) UltimoAlbaranGenerado = Albaran->GetBookmark();
    Procesando = false;
    SetModalResult(TModalResult::mrOk);
}

bool TfFACTGREC::GenerarAlbaranCliente(const TKRMQuery &Cliente)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.CumpleCondicionesRangoGA");
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.IniciarTransaccion");
    const int cliente = int(NumeroRecibo(Cliente, "Codigo"));
    const QString codigo = QString::number(cliente);
    if (!GruposAnalisisSeleccionados.isEmpty()
        && !modulo.CumpleCondicionesRangoGA(QStringLiteral("CLIENTE"), codigo, GruposAnalisisSeleccionados, QString()))
        return false;
    if (TextoRecibo(Cliente, "CodigoAgrupacion").trimmed() != EditTipoAgrupacion->KeyValue().toString().trimmed()) return false;
    auto recibos = almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM RECIBO WHERE CodigoCliente = ") + codigo
                                               + QStringLiteral(" ORDER BY CodigoCliente, Linea"));
    bool alguno = false;
    for (; recibos && !recibos->Eof(); recibos->Next())
        if (ReciboPasaFiltro(TextoRecibo(*recibos, "Periodicidad"))) alguno = true;
    if (!alguno) return false;

    const int serie = EditSerie->KeyValue().toInt();
    auto serieFila = almacen::Abrir(nullptr, QStringLiteral("SELECT FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
    const int formaPagoSerie = serieFila && !serieFila->Eof() ? int(NumeroRecibo(*serieFila, "FormaPago")) : 0;
    const QString modalidadIVA = serieFila && !serieFila->Eof() ? TextoRecibo(*serieFila, "ModalidadIVA") : QString();
    const TDateTime fecha = StrToDate(FechaAlbaran->Text().trimmed());

    if (!nucleo.IniciarTransaccion()) return false;
    try {
        Albaran->Append();
        const auto poner = [this](const char *c, const Variant &v) { Albaran->FieldByName(QString::fromLatin1(c))->SetValue(v); };
        poner("NumeroAlbaran", Variant(MDFacturacion->NuevoNumeroAlbaran(serie)));
        poner("Fecha", Variant::fromDateTime(fecha));
        poner("Hora", Variant::fromDateTime(TDateTime(Now() - Date())));
        poner("CodigoCliente", Variant(cliente));
        for (const char *c : {"CodigoAgente", "CodigoMoneda", "CodigoTransporte", "Reexpedidor", "CodigoReexpedidor", "Nombre", "RazonSocial",
                              "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CIF", "DtoPPago", "RgoFinanciacion",
                              "DtoComercial", "TipoPortes", "CodigoAgrupacion", "CodigoEntidad", "CodigoSucursal", "DigitosControl",
                              "NumeroCuenta", "CodigoIBAN", "CodigoSWIFT", "PorcentajeRetencionIRPF"})
            if (const TField *f = Cliente.FindField(QString::fromLatin1(c)); f && !f->IsNull()) poner(c, f->Value());
        poner("CodigoFPago", Variant(formaPagoSerie != 0 ? formaPagoSerie : int(NumeroRecibo(Cliente, "CodigoFPago"))));
        poner("Cambio", Variant(modulo.CambioMoneda(int(NumeroRecibo(Cliente, "CodigoMoneda")))));
        poner("PorcentajeIVAPortes", Variant(MDAlmacen->PorcentajeIVAPortes(cliente, modalidadIVA)));
        poner("PorcentajeRgoPortes", Variant(MDAlmacen->PorcentajeRgoPortes(cliente, modalidadIVA)));
        modulo.MostrarAviso(QStringLiteral("Aviso de Albarán:"), TextoRecibo(Cliente, "TextoAviso"));
        // A declined new number skips the customer: its receipts become no other note's lines.
        if (!GrabarCabecera()) {
            nucleo.FinalizarTransaccionSinCambios();
            return false;
        }
        const int nota = Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
        for (recibos->First(); !recibos->Eof(); recibos->Next()) {
            if (!ReciboPasaFiltro(TextoRecibo(*recibos, "Periodicidad"))) continue;
            const QString articulo = TextoRecibo(*recibos, "CodigoArticulo");
            if (!GruposAnalisisSeleccionados.isEmpty()
                && !modulo.CumpleCondicionesRangoGA(QStringLiteral("ARTICULO"), articulo, GruposAnalisisSeleccionados, QString()))
                continue;
            StatusBar1->SetSimpleText(QStringLiteral("Generando Albarán: ") + QString::number(nota) + QStringLiteral(" ... ")
                                      + QStringLiteral("Cliente: ") + codigo);
            LAlbaran->Append();
            const auto linea = [this](const char *c, const Variant &v) { LAlbaran->FieldByName(QString::fromLatin1(c))->SetValue(v); };
            linea("NumeroAlbaran", Variant(nota));
            linea("Linea", Variant(modulo.ContadorLineaDocumento(QStringLiteral("LALBARAN"), QString::number(nota), 1, -1, -1)));
            const QString almacenSalida = MDAlmacen->CodigoAlmacenSalida(cliente, articulo);
            if (!almacenSalida.isEmpty()) linea("CodigoAlmacenSalida", Variant(almacenSalida));
            for (const char *c : {"CodigoArticulo", "Descripcion", "DescripcionAmpliada", "Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe",
                                  "PorcentajeIVA", "PorcentajeRgo"})
                if (const TField *f = recibos->FindField(QString::fromLatin1(c)); f && !f->IsNull()) linea(c, f->Value());
            const double cantidad = NumeroRecibo(*recibos, "Cantidad");
            if (!articulo.isEmpty()) {
                linea("TipoComision", Variant(MDAlmacen->TipoComisionVenta(articulo)));
                linea("Comision", Variant(MDAlmacen->ComisionVenta(cliente, int(NumeroRecibo(Cliente, "CodigoAgente")), articulo, cantidad, fecha)));
            }
            linea("CodigoCliente", Variant(cliente));
            if (!articulo.isEmpty())
                MDAlmacen->ComprobacionAlertaStockArticulo(articulo, almacenSalida, QString(), QString(), QString(), cantidad);
            GrabarLinea();
        }
        if (!nucleo.FinalizarTransaccion()) {
            nucleo.FinalizarTransaccionSinCambiosSinConfirmar();
            return false;
        }
        UltimoNumeroAlbaran = nota;
    } catch (...) {
        if (EnEdicion(LAlbaran->State())) LAlbaran->Cancel();
        if (EnEdicion(Albaran->State())) Albaran->Cancel();
        nucleo.FinalizarTransaccionSinCambiosSinConfirmar();
        throw;
    }
    return true;
}

bool TfFACTGREC::GrabarCabecera()
{
    for (int intento = 0;; ++intento) {
        try {
            Albaran->Post();
            return true;
        } catch (const std::exception &e) {
            const QString texto = QString::fromUtf8(e.what());
            if (!EsViolacionClave(texto)) throw;
            const int numero = Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
            QString respuesta = QStringLiteral("NO");
            if (intento < kIntentosNumeroAlbaranRecibos)
                ConfirmacionSegunSilencio(QStringLiteral("¡El albarán ") + QString::number(numero) + QStringLiteral(" ya existe!. ")
                                              + QStringLiteral("¿Desea que se reasigne uno nuevo?"),
                                          QStringLiteral("NO"), respuesta);
            if (respuesta != QLatin1String("SI")) {
                Albaran->Cancel();
                return false;
            }
            Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(numero + 1);
        }
    }
}

bool TfFACTGREC::GrabarLinea()
{
    m_movimientoLinea = 0;
    try {
        LAlbaran->Post();
        return true;
    } catch (const std::exception &) {
        if (EnEdicion(LAlbaran->State())) LAlbaran->Cancel();
        // The movement of a line that was not written goes with it.
        if (m_movimientoLinea != 0 && MDAlmacen) {
            MDAlmacen->EliminarMovimientosMontaje(m_movimientoLinea);
            MDAlmacen->EliminarMovimiento(m_movimientoLinea);
        }
        m_movimientoLinea = 0;
        return false;
    }
}

void TfFACTGREC::LAlbaranBeforePost()
{
    const QString articulo = LAlbaran->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    // A line without an article moves no stock.
    if (articulo.trimmed().isEmpty()) return;
    const double cantidad = LAlbaran->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    const QString tipo = cantidad < 0 ? QStringLiteral("EDV") : QStringLiteral("SV");
    const TField *hora = Albaran->FieldByName(QStringLiteral("Hora"));
    int numero = 0;
    QString motivo;
    const bool hecho = MDAlmacen->InsertarMovimiento(
        articulo, Albaran->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), hora->IsNull() ? TDateTime(0.0) : hora->AsDateTime(), tipo,
        Albaran->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), LAlbaran->FieldByName(QStringLiteral("CodigoAlmacenSalida"))->AsString(),
        std::fabs(cantidad), LAlbaran->FieldByName(QStringLiteral("Precio"))->AsFloat(),
        std::fabs(LAlbaran->FieldByName(QStringLiteral("Importe"))->AsFloat()), LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(),
        LAlbaran->FieldByName(QStringLiteral("Linea"))->AsInteger(), QString(), TDateTime(0.0), QString(), QString(), QString(), numero, motivo);
    if (!hecho) {
        MensajeSegunSilencio(QStringLiteral("¡ Movimiento no registrado !"));
        throw EAbort();
    }
    m_movimientoLinea = numero;
    LAlbaran->FieldByName(QStringLiteral("NumeroMovimiento"))->SetAsInteger(numero);
    if (tipo == QLatin1String("SV")) MDAlmacen->InsertarMovimientosMontaje(numero);
}
