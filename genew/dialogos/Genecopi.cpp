#include "genew/dialogos/Genecopi.h"

#include "ui_Genecopi.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

TfGENECOPI *fGENECOPI = nullptr;

namespace {

QString Traducir(const QString &texto, const QString &valores = QString())
{
    return TModuloDatos::GetMsgIdioma(texto, valores);
}

// The lines of the user's company list (USUARIO.Empresas of his profile user).
QStringList EmpresasUsuario()
{
    if (!ModuloDatos) return {};
    const int perfil = ModuloDatos->GetCodigoUsuarioPerfil(CodigoUsuarioActual);
    const QString texto = ConvertirVariantEnCadena(
        ModuloDatos->MirarRegistroSinTabla(QStringLiteral("USUARIO"), QString::number(perfil), QStringLiteral("Empresas")));
    QStringList lineas;
    for (const QString &l : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) lineas << l.trimmed();
    return lineas;
}

} // namespace

TfGENECOPI::TfGENECOPI(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENECOPI)
{
    ui->setupUi(this);
    PanelEmpresaOrigen = ui->PanelEmpresaOrigen;
    EditEmpresaOrigen = ui->EditEmpresaOrigen;
    P2 = ui->P2;
    LabelLista = ui->LabelLista;
    ListaEmpresas = ui->ListaEmpresas;
    PanelMetodo = ui->PanelMetodo;
    AgregarYSustituir = ui->AgregarYSustituir;
    Agregar = ui->Agregar;
    Sustituir = ui->Sustituir;
    MantenerConsistencia = ui->MantenerConsistencia;
    PanelControl = ui->PanelControl;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;

    Empresa = new TKRMTable(this);
    Empresa->setObjectName(QStringLiteral("Empresa"));
    Empresa->SetTableName(QStringLiteral("EMPRESA"));
    TablaDestino = new TKRMTable(this);
    TablaDestino->setObjectName(QStringLiteral("TablaDestino"));

    connect(pbConforme, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
    connect(pbCancelar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
    if (!fGENECOPI) fGENECOPI = this;
    HooksGenemodu().seleccionarEmpresasAConsolidar = [] { return SeleccionarEmpresasAConsolidar(); };
}

TfGENECOPI::~TfGENECOPI()
{
    if (fGENECOPI == this) {
        fGENECOPI = nullptr;
        HooksGenemodu().seleccionarEmpresasAConsolidar = nullptr;
    }
    delete ui;
}

void TfGENECOPI::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
    AlturaPanelMetodo = qint16(PanelMetodo->maximumHeight());
    AlturaForm = height();
}

void TfGENECOPI::FormShow(QObject *)
{
    if (!fGENEINIC) return;
    fGENEINIC->ConfigurarAspecto(this);
    fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENECOPI::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Escape) {
        Key = 0;
        SetModalResult(TModalResult::mrCancel);
    } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = Qt::Key_Tab;
    }
}

void TfGENECOPI::FormKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(u'\r')) return;
    Key = QChar();
    focusNextChild();
}

void TfGENECOPI::LlenarListaEmpresas(bool ModoCopia)
{
    Empresa->Close();
    if (fGENEINIC && fGENEINIC->DatabaseGeneral) Empresa->SetDatabaseName(fGENEINIC->DatabaseGeneral->DatabaseName());
    ListaEmpresas->clear();
    CodigosEmpresas.clear();
    ListaEmpresas->addItem(QStringLiteral("Todas"));
    CodigosEmpresas << QStringLiteral("0");
    if (!fGENEINIC || !fGENEINIC->AperturaTablaOK(Empresa)) return;
    const QStringList usuario = EmpresasUsuario();
    for (Empresa->First(); !Empresa->Eof(); Empresa->Next()) {
        const QString codigo = Empresa->FieldByName(QStringLiteral("Codigo"))->AsString();
        if (!usuario.contains(codigo)) continue;
        if (ModoCopia && codigo == QString::number(CodigoEmpresaActual)) continue;
        ListaEmpresas->addItem(Empresa->FieldByName(QStringLiteral("Nombre"))->AsString());
        CodigosEmpresas << codigo;
    }
}

QStringList TfGENECOPI::EmpresasElegidas() const
{
    const bool todas = ListaEmpresas->count() > 0 && ListaEmpresas->item(0)->isSelected();
    QStringList codigos;
    for (int i = 1; i < ListaEmpresas->count() && i < CodigosEmpresas.size(); ++i)
        if (todas || ListaEmpresas->item(i)->isSelected()) codigos << CodigosEmpresas[i];
    return codigos;
}

Variant TfGENECOPI::SeleccionarEmpresas()
{
    LabelLista->setText(u' ' + Traducir(QStringLiteral("Consolidar Datos de las Empresas...")));
    PanelEmpresaOrigen->hide();
    PanelMetodo->hide();
    LlenarListaEmpresas(false);
    SetCaption(QStringLiteral("Seleccionar las Empresas a Consolidar"));
    SetActiveControl(ListaEmpresas);
    Variant resultado = Variant::null();
    if (ShowModal() == TModalResult::mrOk) {
        QList<Variant> codigos;
        for (const QString &c : EmpresasElegidas()) codigos << Variant(c);
        if (!codigos.isEmpty()) resultado = Variant::fromArray(codigos);
    }
    Empresa->Close();
    return resultado;
}

Variant SeleccionarEmpresasAConsolidar()
{
    return fGENECOPI ? fGENECOPI->SeleccionarEmpresas() : Variant::null();
}

void TfGENECOPI::CopiarRegistrosAOtrasEmpresas(TKRMTable *Tabla, const QString &Opciones)
{
    CopiarRegistrosAEmpresas(Tabla, {}, Opciones);
}

void TfGENECOPI::CopiarRegistrosAOtrasEmpresasCabLin(TKRMTable *Tabla1, TKRMTable *Tabla2)
{
    CopiarRegistrosAEmpresas(Tabla1, {Tabla2}, QString());
}

void TfGENECOPI::CopiarRegistrosAOtrasEmpresasCabLin2(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3)
{
    CopiarRegistrosAEmpresas(Tabla1, {Tabla2, Tabla3}, QString());
}

void TfGENECOPI::CopiarRegistrosAOtrasEmpresasCabLin3(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                                      TKRMTable *Tabla4)
{
    CopiarRegistrosAEmpresas(Tabla1, {Tabla2, Tabla3, Tabla4}, QString());
}

void TfGENECOPI::CopiarRegistrosAOtrasEmpresasCabLin4(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                                      TKRMTable *Tabla4, TKRMTable *Tabla5)
{
    CopiarRegistrosAEmpresas(Tabla1, {Tabla2, Tabla3, Tabla4, Tabla5}, QString());
}

void TfGENECOPI::CopiarRegistrosAOtrasEmpresasCabLin5(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                                      TKRMTable *Tabla4, TKRMTable *Tabla5, TKRMTable *Tabla6)
{
    CopiarRegistrosAEmpresas(Tabla1, {Tabla2, Tabla3, Tabla4, Tabla5, Tabla6}, QString());
}

void TfGENECOPI::CopiarRegistrosAOtrasEmpresasCabLin6(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                                      TKRMTable *Tabla4, TKRMTable *Tabla5, TKRMTable *Tabla6,
                                                      TKRMTable *Tabla7)
{
    CopiarRegistrosAEmpresas(Tabla1, {Tabla2, Tabla3, Tabla4, Tabla5, Tabla6, Tabla7}, QString());
}

QString TfGENECOPI::ModoCopia() const
{
    if (Agregar->isChecked()) return QStringLiteral("Agregar");
    if (Sustituir->isChecked()) return QStringLiteral("Sustituir");
    return QStringLiteral("Agregar/Sustituir");
}

void TfGENECOPI::AvisarError(int Codigo, const QString &Motivo)
{
    MensajeSegunSilencio(Traducir(QStringLiteral("No se han podido copiar los registros a la empresa $Empresa"),
                                  QStringLiteral("Empresa=") + QString::number(Codigo))
                         + QStringLiteral(". ") + QStringLiteral("Motivo: ") + Motivo);
}

bool TfGENECOPI::AbrirEnEmpresa(TKRMTable *Destino, int Codigo, const QString &NombreTabla)
{
    Destino->Close();
    fGENEINIC->AsignarDatabaseNameAlternativo(Destino, Codigo);
    Destino->SetTableName(NombreTabla);
    return fGENEINIC->AperturaTablaOK(Destino);
}

void TfGENECOPI::CopiarRegistrosAEmpresas(TKRMTable *Tabla, const QList<TKRMTable *> &TablasLineas,
                                          const QString &Opciones)
{
    if (!Tabla) return;
    if (!fGENEINIC || !ModuloDatos) throw ENoDisponible(QStringLiteral("CopiarRegistrosAOtrasEmpresas"));
    // 1.
    if (!Opciones.contains(QLatin1String("SinPreguntar"))) {
        QString respuesta;
        ConfirmacionSegunSilencio(
            QStringLiteral("¡Esta opción copiará todos los registros activos de la tabla!. Puede utilizar previamente opciones "
                           "de filtrado para limitar los registros a copiar. ¿Desea continuar?"),
            QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
        ConfirmacionSegunSilencio(QStringLiteral("¿Está Vd. realmente seguro de querer copiar todos los registros activos de la tabla?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
    }
    // 2.
    LabelLista->setText(u' ' + Traducir(QStringLiteral("Copiar Datos a las Empresas...")));
    PanelEmpresaOrigen->show();
    PanelMetodo->show();
    EditEmpresaOrigen->setText(NombreEmpresaActual);
    LlenarListaEmpresas(true);
    SetCaption(Traducir(QStringLiteral("Copiar datos desde la empresa")) + u' ' + NombreEmpresaActual);
    SetActiveControl(ListaEmpresas);
    // 3.
    MantenerConsistencia->SetChecked(false);
    const int altura = TablasLineas.isEmpty() ? AlturaPanelMetodo - 30 : AlturaPanelMetodo;
    PanelMetodo->setFixedHeight(altura);
    resize(width(), AlturaForm - (AlturaPanelMetodo - altura));
    // 4.
    if (ShowModal() == TModalResult::mrOk) {
        // 5.
        bool error = false;
        {
            CursorEspera cursor;
            for (const QString &texto : EmpresasElegidas()) {
                const int codigo = texto.toInt();
                if (codigo == CodigoEmpresaActual) continue;
                if (!CopiarAEmpresa(codigo, Tabla, TablasLineas)) {
                    error = true;
                    break;
                }
            }
        }
        // 6.
        if (error) MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    }
    // 7.
    Empresa->Close();
}

bool TfGENECOPI::CopiarAEmpresa(int Codigo, TKRMTable *Tabla, const QList<TKRMTable *> &TablasLineas)
{
    if (MantenerConsistencia->Checked() && !Sustituir->isChecked())
        return CopiarCabLinConsistentes(Codigo, Tabla, TablasLineas);
    const QString modo = ModoCopia();
    try {
        if (!AbrirEnEmpresa(TablaDestino, Codigo, Tabla->TableName())) throw std::runtime_error("");
        ModuloDatos->CopiarRegistros(Tabla, TablaDestino, modo);
    } catch (const std::exception &e) {
        AvisarError(Codigo, TextoExcepcion(e));
        return false;
    }
    bool correcto = true;
    for (TKRMTable *lineas : TablasLineas) {
        try {
            for (Tabla->First(); !Tabla->Eof(); Tabla->Next()) {
                if (!AbrirEnEmpresa(TablaDestino, Codigo, lineas->TableName())) throw std::runtime_error("");
                ModuloDatos->CopiarRegistros(lineas, TablaDestino, modo);
            }
        } catch (const std::exception &e) {
            AvisarError(Codigo, TextoExcepcion(e));
            correcto = false;
        }
    }
    return correcto;
}
