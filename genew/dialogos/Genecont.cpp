// TfGENECONT: the controls of the contact persons form, its creation for the owner, the photo,
// the mail and web buttons and the help.
#include "genew/dialogos/Genecont.h"
#include "genew/dialogos/ReceptorArchivos.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Form.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

QString TablaContactos;
QString ClaveContactos;

bool MostrarPersonasContacto(QWidget *Propietario, const QString &Tabla, const QString &Clave)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TfGENECONT"));
    if (Clave.isEmpty()) return false;
    TablaContactos = TModuloDatos::NombreTablaOriginal(Tabla);
    ClaveContactos = Clave;
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Personas de Contacto"))) return false;
    QPointer<QWidget> forma = CrearFormularioPorClase(QStringLiteral("TfGENECONT"), Propietario);
    if (!forma) throw ENoDisponible(QStringLiteral("TfGENECONT"));
    if (auto *f = qobject_cast<TForm *>(forma.data())) f->ShowModal();
    delete forma.data();
    return true;
}

namespace {

const QString kTituloContactos = QStringLiteral("Personas de Contacto");

// The words of the caption that name the owner's table.
QString GenecontNombreDelPropietario(const QString &tabla)
{
    if (tabla == QLatin1String("CLIENTE")) return QStringLiteral(" del Cliente");
    if (tabla == QLatin1String("PROVEEDR")) return QStringLiteral(" del Proveedor");
    if (tabla == QLatin1String("AGENTE")) return QStringLiteral(" del Agente");
    if (tabla == QLatin1String("TRANSPRT")) return QStringLiteral(" del Transportista");
    return QStringLiteral(" del ") + tabla;
}

} // namespace

TfGENECONT::TfGENECONT(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha, TFormStyle::fsNormal)
{
    setObjectName(QStringLiteral("fGENECONT"));
    m_tabla = TModuloDatos::NombreTablaOriginal(TablaContactos);
    CrearControles();
    CampoClave = EditCodigo;
    IniciarMaestro(kTituloContactos, QStringLiteral("CONTACTO"));
    FormCreate();
}

TfGENECONT::~TfGENECONT()
{
    LiberarBloqueo();
}

void TfGENECONT::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(PageControl1, 1);
    principal->addWidget(PanelControl);

    TabGeneral = new QWidget(PageControl1);
    TabGeneral->setObjectName(QStringLiteral("TabGeneral"));
    PageControl1->addTab(TabGeneral, QStringLiteral("General"));
    TabOtrosDatos = new QWidget(PageControl1);
    TabOtrosDatos->setObjectName(QStringLiteral("TabOtrosDatos"));
    PageControl1->addTab(TabOtrosDatos, QStringLiteral("Otros Datos"));

    auto *fila = new QHBoxLayout(TabGeneral);
    auto *rejilla = new QGridLayout;
    fila->addLayout(rejilla, 1);
    int linea = 0;
    const auto campo = [&](const char *nombre, const char *titulo, int columna = 0) {
        auto *e = new TDBEdit(TabGeneral);
        e->setObjectName(QString::fromLatin1(nombre));
        e->SetDataSource(DataSource1);
        e->SetDataField(QString::fromLatin1(nombre).mid(4));
        if (columna == 0) {
            auto *etiqueta = new TLabel(TabGeneral);
            etiqueta->setText(QString::fromUtf8(titulo));
            rejilla->addWidget(etiqueta, linea, 0);
            rejilla->addWidget(e, linea++, 1, 1, titulo[0] ? 1 : 2);
        } else {
            rejilla->addWidget(e, linea - 1, columna);
        }
        return e;
    };
    EditCodigo = campo("EditCodigoContacto", "Código");
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditNombre = campo("EditNombre", "Nombre");
    campo("EditRazonSocial", "Razón Social");
    campo("EditDireccion", "Dirección");
    campo("EditCodigoPostal", "Población");
    campo("EditPoblacion", "", 2);
    campo("EditProvincia", "Provincia/País");
    campo("EditPais", "", 2);
    campo("EditCIF", "CIF");
    EditTelefono = campo("EditTelefono", "Teléfono");
    campo("EditFax", "FAX", 0);
    EditDirecCorreoElectronico = campo("EditDirecCorreoElectronico", "Correo Electrónico");
    pbIrA_AbrirCorreoElectronico = new TSpeedButton(TabGeneral);
    pbIrA_AbrirCorreoElectronico->setObjectName(QStringLiteral("pbIrA_AbrirCorreoElectronico"));
    pbIrA_AbrirCorreoElectronico->setText(QStringLiteral("@"));
    pbIrA_AbrirCorreoElectronico->SetHint(QStringLiteral("Abrir el Correo Electrónico"));
    rejilla->addWidget(pbIrA_AbrirCorreoElectronico, linea - 1, 2);
    EditDirecPaginaWeb = campo("EditDirecPaginaWeb", "Página Web");
    pbIrA_AbrirPaginaWeb = new TSpeedButton(TabGeneral);
    pbIrA_AbrirPaginaWeb->setObjectName(QStringLiteral("pbIrA_AbrirPaginaWeb"));
    pbIrA_AbrirPaginaWeb->setText(QStringLiteral("www"));
    pbIrA_AbrirPaginaWeb->SetHint(QStringLiteral("Abrir la Página Web"));
    rejilla->addWidget(pbIrA_AbrirPaginaWeb, linea - 1, 2);
    {
        auto *etiqueta = new TLabel(TabGeneral);
        etiqueta->setText(QStringLiteral("Idioma"));
        EditIdioma = new TDBComboBox(TabGeneral);
        EditIdioma->setObjectName(QStringLiteral("EditIdioma"));
        EditIdioma->SetDataSource(DataSource1);
        EditIdioma->SetDataField(QStringLiteral("Idioma"));
        EditIdioma->SetStyle(TComboBoxStyle::csDropDownList);
        rejilla->addWidget(etiqueta, linea, 0);
        rejilla->addWidget(EditIdioma, linea++, 1);
    }
    campo("EditCargo", "Cargo/Ocupación");
    campo("EditDepartamento", "Departamento");
    rejilla->setRowStretch(linea, 1);

    // The photo, stretched inside its panel, with its popup menu.
    auto *columnaFoto = new QVBoxLayout;
    auto *tituloFoto = new TLabel(TabGeneral);
    tituloFoto->setText(QStringLiteral("Foto"));
    columnaFoto->addWidget(tituloFoto);
    PanelFoto = new TPanel(TabGeneral);
    PanelFoto->setObjectName(QStringLiteral("PanelFoto"));
    PanelFoto->setFixedSize(140, 170);
    Foto = new TImage(PanelFoto);
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->SetStretch(true);
    (new QVBoxLayout(PanelFoto))->addWidget(Foto);
    columnaFoto->addWidget(PanelFoto);
    columnaFoto->addStretch(1);
    fila->addLayout(columnaFoto);
    new TReceptorArchivos(PanelFoto, [this](const QList<QUrl> &urls) { SoltarArchivos(urls); });

    PopupMenuFoto = new TPopupMenu(this);
    PopupMenuFoto->setObjectName(QStringLiteral("PopupMenuFoto"));
    const auto item = [this](const char *nombre, const char *titulo, void (TfGENECONT::*clic)(QObject *)) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        m->OnClick = [this, clic](QObject *s) { (this->*clic)(s); };
        PopupMenuFoto->Items()->Add(m);
        return m;
    };
    Examinar1 = item("Examinar1", "Examinar...", &TfGENECONT::Examinar1Click);
    BorrarlaImgen1 = item("BorrarlaImgen1", "&Borrar la Imágen", &TfGENECONT::BorrarlaImgen1Click);
    PanelFoto->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(PanelFoto, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = PanelFoto->mapToGlobal(p);
        PopupMenuFoto->Popup(global.x(), global.y());
    });

    EditOtrosDatos = new TDBMemo(TabOtrosDatos);
    EditOtrosDatos->setObjectName(QStringLiteral("EditOtrosDatos"));
    EditOtrosDatos->SetDataSource(DataSource1);
    EditOtrosDatos->SetDataField(QStringLiteral("OtrosDatos"));
    (new QVBoxLayout(TabOtrosDatos))->addWidget(EditOtrosDatos);

    // "A&yuda" (F1) goes before "C&errar".
    Ayuda1 = new TMenuItem(this);
    Ayuda1->setObjectName(QStringLiteral("Ayuda1"));
    Ayuda1->SetCaption(QStringLiteral("A&yuda"));
    Ayuda1->SetShortCut(QKeySequence(QStringLiteral("F1")));
    Ayuda1->OnClick = [this](QObject *s) { Ayuda1Click(s); };
    Ficha1->Insert(Ficha1->IndexOf(Cerrar1), Ayuda1);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->SetTitle(QStringLiteral("Examinar archivos de imagen"));
    OpenDialog1->SetFilter(QStringLiteral("Archivos de Imagen (*.BMP,*.JPG,*.JPEG,*.PNG)|*.BMP;*.JPG;*.JPEG;*.PNG"));

    pbIrA_AbrirCorreoElectronico->OnClick = [this](QObject *s) { pbIrA_AbrirCorreoElectronicoClick(s); };
    pbIrA_AbrirPaginaWeb->OnClick = [this](QObject *s) { pbIrA_AbrirPaginaWebClick(s); };
}

void TfGENECONT::FormCreate()
{
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Design,NoSizeable"));
    // 2. The caption names the owner.
    QString nombre;
    if (ModuloDatos && !m_tabla.isEmpty()) {
        const Variant valor = ModuloDatos->MirarRegistroSinTabla(m_tabla, ClaveContactos, QStringLiteral("Nombre"));
        nombre = (valor.isArray() ? valor[0] : valor).toString();
    }
    setWindowTitle(kTituloContactos + GenecontNombreDelPropietario(m_tabla) + u' ' + ClaveContactos + u'-' + nombre);
    // 3. The languages of the general parameters.
    if (ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active())
        if (const TField *idiomas = ModuloDatos->ParamGenerales->FindField(QStringLiteral("Idiomas")))
            EditIdioma->SetItems(idiomas->AsString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    // 4. Only the owner's contacts, in the list and in the search.
    if (Table1->Active())
        Table1->SetRange({TVarRec(m_tabla), TVarRec(ClaveContactos)}, {TVarRec(m_tabla), TVarRec(ClaveContactos)});
    FiltroBusqueda = QStringLiteral("NombreTabla=") + Entrecomillar(m_tabla) + QStringLiteral(" and CodigoTabla=")
                     + Entrecomillar(ClaveContactos);

    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table1->BeforeInsert = [this](TDataSet *) { Table1BeforeInsert(); };
    Table1->OnNewRecord = [this, plantilla = Table1->OnNewRecord](TDataSet *d) {
        Table1NewRecord();
        if (plantilla) plantilla(d);
    };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->OnPostError = [this](TDataSet *, EDatabaseError &, TDataAction &) { LiberarBloqueo(); };
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    OnShow = [this](QObject *) {
        if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    };
    Table1AfterScroll();
}

QString TfGENECONT::ClaveFoto() const
{
    if (!Table1->Active()) return QString();
    QStringList valores;
    for (const char *c : {"NombreTabla", "CodigoTabla", "CodigoContacto"})
        valores << Table1->FieldByName(QString::fromLatin1(c))->AsString();
    return valores.join(u'|');
}

void TfGENECONT::Table1AfterScroll()
{
    if (!Table1->Active() || Table1->IsEmpty()) {
        Foto->Clear();
        return;
    }
    TModuloDatos::GetFotoEnBLOBTAB(QStringLiteral("CONTACTO"), ClaveFoto(), QStringLiteral("Foto"), Foto);
}

void TfGENECONT::GuardarFoto(const QString &Path)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SetFotoEnBLOBTAB"));
    if (Table1->FieldByName(QStringLiteral("CodigoContacto"))->AsString().trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡ Introduzca primero el código del contacto !"));
        return;
    }
    try {
        ModuloDatos->SetFotoEnBLOBTAB(QStringLiteral("CONTACTO"), ClaveFoto(), Foto, Path);
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡ No ha sido posible guardar la imagen ! ") + QString::fromUtf8(e.what()));
    }
}

void TfGENECONT::SoltarArchivos(const QList<QUrl> &Urls)
{
    // The first local file is the one taken; a folder, or a drop without local files, is no
    // picture.
    for (const QUrl &url : Urls) {
        if (!url.isLocalFile()) continue;
        const QString archivo = url.toLocalFile();
        if (QFileInfo(archivo).isFile())
            GuardarFoto(archivo);
        else
            MensajeSegunSilencio(QStringLiteral("¡ No ha sido posible guardar la imagen ! ") + archivo);
        return;
    }
    MensajeSegunSilencio(QStringLiteral("¡ No ha sido posible guardar la imagen !"));
}

void TfGENECONT::Examinar1Click(QObject *)
{
    if (!OpenDialog1->Execute()) return;
    GuardarFoto(OpenDialog1->FileName());
}

void TfGENECONT::BorrarlaImgen1Click(QObject *)
{
    TModuloDatos::InicializaCampoControl(Foto);
    Foto->Clear();
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SetFotoEnBLOBTAB"));
    ModuloDatos->SetFotoEnBLOBTAB(QStringLiteral("CONTACTO"), ClaveFoto(), Foto, QString());
}

void TfGENECONT::pbIrA_AbrirCorreoElectronicoClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AbrirCorreoElectronico"));
    ModuloDatos->AbrirCorreoElectronico(Table1->FieldByName(QStringLiteral("DirecCorreoElectronico"))->AsString());
}

void TfGENECONT::pbIrA_AbrirPaginaWebClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AbrirPaginaWeb"));
    ModuloDatos->AbrirPaginaWeb(Table1->FieldByName(QStringLiteral("DirecPaginaWeb"))->AsString());
}

void TfGENECONT::Ayuda1Click(QObject *)
{
    // The help page of the caption's number in the program map (0 when it has none).
    QString numero = ObtenerValorLista(windowTitle(), TStringList(MapaProgramas));
    if (numero.isEmpty()) numero = QStringLiteral("0");
    if (!fGENEINIC || !fGENEINIC->MostrarAyuda) throw ENoDisponible(QStringLiteral("TfGENEINIC.MostrarAyuda"));
    fGENEINIC->MostrarAyuda(numero);
}
