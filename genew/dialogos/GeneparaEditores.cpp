// TfGENEPARA: the settings editors of the e-mail and AI memos with their secrets masked, the
// list font, the numeric templates popup and the clearing of the AI conversations.
#include "genew/dialogos/Genepara.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GeneparaAjustes.h"
#include "genew/ia/OpenAIClient.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduParametrosDefecto.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

bool TfGENEPARA::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Objeto && (Objeto == EditCfgCorreoElectronico || Objeto == EditCfgIAG) && Evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(Evento)->key() == Qt::Key_F2) {
        BuscarDatosDBEdit(Objeto);
        return true;
    }
    if (EditTipoLetraListados && Evento->type() == QEvent::MouseButtonDblClick && Objeto == EditTipoLetraListados->lineEdit()) {
        EditTipoLetraListadosDblClick(EditTipoLetraListados);
        return true;
    }
    return TForm::eventFilter(Objeto, Evento);
}

void TfGENEPARA::ProtegerSecretos(TField *Campo, const QStringList &Secretos)
{
    const TFieldGetTextEvent anteriorLeer = Campo->OnGetText;
    const TFieldSetTextEvent anteriorEscribir = Campo->OnSetText;
    Campo->OnGetText = [Secretos](TField *f, QString &Texto, bool) { Texto = OcultarSecretosLineas(f->AsString(), Secretos); };
    Campo->OnSetText = [Secretos](TField *f, const QString &Texto) {
        f->SetAsString(GuardarSecretosLineas(Texto, f->AsString(), Secretos));
    };
    m_restaurar.push_back([campo = QPointer<TField>(Campo), anteriorLeer, anteriorEscribir] {
        if (!campo) return;
        campo->OnGetText = anteriorLeer;
        campo->OnSetText = anteriorEscribir;
    });
}

void TfGENEPARA::BuscarDatosDBEdit(QObject *Sender)
{
    QObject *memo = Sender == EditCfgCorreoElectronico || Sender == EditCfgIAG ? Sender : focusWidget();
    if (memo == EditCfgCorreoElectronico) EditarAjustes(EditCfgCorreoElectronico, AjustesCorreoElectronico());
    else if (memo == EditCfgIAG) EditarAjustes(EditCfgIAG, AjustesIAG());
}

void TfGENEPARA::EditarAjustes(TDBMemo *, const TAjustesParametros &Ajustes)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("EditarRegistroINI"));
    if (!PonerEnEdicion()) return;
    TField *campo = m_parametros->FieldByName(Ajustes.Campo);
    const QString guardado = campo->AsString();
    const QString editadas = ModuloDatos->EditarRegistroINI(Ajustes.Plantilla, OcultarSecretosLineas(guardado, Ajustes.Secretos),
                                                            QStringLiteral("Instrucciones"), QStringLiteral("Campo;Valor"),
                                                            Ajustes.Opciones, QStringLiteral("Formato=0,0,450,0"));
    if (editadas == QLatin1String("Cancelada")) return;
    campo->SetAsString(GuardarSecretosLineas(editadas, guardado, Ajustes.Secretos));
}

void TfGENEPARA::EditTipoLetraListadosDblClick(QObject *)
{
    if (!ModuloDatos || !PonerEnEdicion()) return;
    if (!ModuloDatos->FontDialog1->Execute()) return;
    m_parametros->FieldByName(QStringLiteral("TipoLetraListados"))->SetAsString(ModuloDatos->FontDialog1->Font().family());
}

void TfGENEPARA::CrearMenuPlantillas()
{
    PopupMenuPlantillas = new TPopupMenu(this);
    PopupMenuPlantillas->setObjectName(QStringLiteral("PopupMenuPlantillas"));
    const auto item = [this](const char *nombre, const char *titulo, void (TfGENEPARA::*clic)(QObject *)) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        m->OnClick = [this, clic](QObject *s) { (this->*clic)(s); };
        PopupMenuPlantillas->Items()->Add(m);
        return m;
    };
    ConfigurarPlantillaNumrica11 = item("ConfigurarPlantillaNumrica11", "Configurar Plantilla Numérica 1 (Cantidades)",
                                        &TfGENEPARA::ConfigurarPlantillaNumrica11Click);
    ConfigurarPlantillaNumrica21 = item("ConfigurarPlantillaNumrica21", "Configurar Plantilla Numérica 2 (Precios)",
                                        &TfGENEPARA::ConfigurarPlantillaNumrica21Click);
    ConfigurarPlantillaNumrica31 = item("ConfigurarPlantillaNumrica31", "Configurar Plantilla Numérica 3 (Importes)",
                                        &TfGENEPARA::ConfigurarPlantillaNumrica31Click);
    ConfigurarPlantillaNumrica41 = item("ConfigurarPlantillaNumrica41", "Configurar Plantilla Numérica 4 (Porcentajes)",
                                        &TfGENEPARA::ConfigurarPlantillaNumrica41Click);
    ConfigurarPlantillaNumrica51 = item("ConfigurarPlantillaNumrica51", "Configurar Plantilla Numérica 5 (Coeficientes)",
                                        &TfGENEPARA::ConfigurarPlantillaNumrica51Click);
    AsignarlasPlantillasporDefecto1 = item("AsignarlasPlantillasporDefecto1", "Asignar las Plantillas por Defecto",
                                           &TfGENEPARA::AsignarlasPlantillasporDefecto1Click);
    EditPlantillaNumericaExt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EditPlantillaNumericaExt, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = EditPlantillaNumericaExt->mapToGlobal(p);
        PopupMenuPlantillas->Popup(global.x(), global.y());
    });
}

void TfGENEPARA::ConfigurarPlantillaNumrica11Click(QObject *) { ConfigurarPlantilla(1); }
void TfGENEPARA::ConfigurarPlantillaNumrica21Click(QObject *) { ConfigurarPlantilla(2); }
void TfGENEPARA::ConfigurarPlantillaNumrica31Click(QObject *) { ConfigurarPlantilla(3); }
void TfGENEPARA::ConfigurarPlantillaNumrica41Click(QObject *) { ConfigurarPlantilla(4); }
void TfGENEPARA::ConfigurarPlantillaNumrica51Click(QObject *) { ConfigurarPlantilla(5); }

void TfGENEPARA::ConfigurarPlantilla(int Numero)
{
    if (!m_parametros || !m_parametros->Active()) return;
    TField *campo = m_parametros->FieldByName(QStringLiteral("PlantillaNumericaExt"));
    const QString nombre = QStringLiteral("PlantillaNumerica") + QString::number(Numero);
    // 1. The mask is the first blank-separated item of the line, the words the second.
    const QString linea = ObtenerValorParametro(nombre, campo->AsString()).trimmed();
    QString mascara = linea.section(u' ', 0, 0);
    QString palabras = linea.section(u' ', 1, 1);
    // 2, 3.
    PreguntaSegunSilencio(QStringLiteral("Introduzca el formato de la plantilla número ") + QString::number(Numero), mascara);
    PreguntaSegunSilencio(QStringLiteral("Introduzca los nombres de los campos para la plantilla número ")
                              + QString::number(Numero) + QStringLiteral(" separados por comas"),
                          palabras);
    // 4. A question cancelled or answered empty leaves the template as it was: a line without
    // its mask or its words would change every number field it names.
    mascara.remove(u' ');
    palabras.remove(u' ');
    if (mascara.isEmpty() || palabras.isEmpty()) return;
    if (!PonerEnEdicion()) return;
    QString texto = campo->AsString();
    AsignarValorParametro(nombre, mascara + u' ' + palabras, texto);
    campo->SetAsString(texto);
}

void TfGENEPARA::AsignarlasPlantillasporDefecto1Click(QObject *)
{
    if (!PonerEnEdicion()) return;
    m_parametros->FieldByName(QStringLiteral("PlantillaNumericaExt"))->SetAsString(genemodu::PlantillasNumericasPorDefecto());
}

void TfGENEPARA::pbLimpiar_ContextoClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(
        QStringLiteral("Esta acción limpiará todo el contexto de conversaciones de la IA. ¿Desea continuar?"),
        QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    CursorEspera espera;
    const TField *campo = m_parametros ? m_parametros->FindField(QStringLiteral("CfgIAG")) : nullptr;
    const QString cfg = campo ? campo->AsString() : QString();
    const QString clave = ValorSecretoLineas(QStringLiteral("ChatGPTAPIKey"), cfg);
    const QString modelo = ObtenerValorParametro(QStringLiteral("LangModel"), cfg);
    const QString base = ObtenerValorParametro(QStringLiteral("URLBaseIA"), cfg);
    try {
        TOpenAIClient cliente(clave, modelo, base);
        cliente.ResetAllContext();
    } catch (const EOpenAIClient &e) {
        MensajeSegunSilencio(e.Message());
    }
}
