// The factory settings page's back-end: reads the box identity (DATA/BOX.lupub), the server
// addresses and the remote-control number (MAKER.lupub) and the camera address (DATA/KOCAM.txt),
// checks the access codes that the page asks for (they never reach QML), writes back what was
// edited and reboots the box after a good save, and switches and stores the language.
#pragma once

#include "classParam.h"

#include <QObject>
#include <QString>

#include <memory>

class QTimer;
class QTranslator;

// Backs the page with two sets of values: the m_ members hold what the page shows and the mem
// members what was last loaded. The pages' edits arrive through the update slots, and
// saveConfiguration() has one private step each for the identity, the addresses, the camera and
// the remote control. A newly editable value therefore needs its m_ member, its mem copy, an
// update slot and a place in one of the load and save steps.
class UsineBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString accountValue READ accountValue NOTIFY accountValueChanged)
    Q_PROPERTY(QString serialValue READ serialValue NOTIFY serialValueChanged)
    Q_PROPERTY(QString serveurValue READ serveurValue NOTIFY serveurValueChanged)
    Q_PROPERTY(QString webSocketValue READ webSocketValue NOTIFY webSocketValueChanged)
    Q_PROPERTY(QString ipCameraValue READ ipCameraValue NOTIFY ipCameraValueChanged)
    Q_PROPERTY(QString synchValue READ synchValue NOTIFY synchValueChanged)
    Q_PROPERTY(QString marqueValue READ marqueValue NOTIFY marqueValueChanged)
    Q_PROPERTY(QString modeleValue READ modeleValue NOTIFY modeleValueChanged)
    Q_PROPERTY(QString versionValue READ versionValue NOTIFY versionValueChanged)
    Q_PROPERTY(QString cheminValue READ cheminValue NOTIFY cheminValueChanged)
    Q_PROPERTY(QString codeValue READ codeValue NOTIFY codeValueChanged)
    Q_PROPERTY(QString systemValue READ systemValue NOTIFY systemValueChanged)
    Q_PROPERTY(QString produitValue READ produitValue NOTIFY produitValueChanged)
    Q_PROPERTY(QString versionProduitValue READ versionProduitValue NOTIFY versionProduitValueChanged)
    Q_PROPERTY(QString kernelValue READ kernelValue NOTIFY kernelValueChanged)
    Q_PROPERTY(QString resetButtonText READ resetButtonText NOTIFY resetButtonTextChanged)
    Q_PROPERTY(bool serveurVisible READ serveurVisible NOTIFY serveurVisibleChanged)
    Q_PROPERTY(bool webSocketVisible READ webSocketVisible NOTIFY webSocketVisibleChanged)
    Q_PROPERTY(int pageWidth READ pageWidth NOTIFY pageSizeChanged)
    Q_PROPERTY(int pageHeight READ pageHeight NOTIFY pageSizeChanged)
    Q_PROPERTY(
        QString currentLanguage READ currentLanguage WRITE setCurrentLanguage NOTIFY currentLanguageChanged)

public:
    explicit UsineBackend(QObject *parent = nullptr);
    // QTranslator is only forward-declared here, so this destructor has to be defined where the
    // full type is known: a default written in the class would not compile with the unique_ptr
    // below. Destroying the translator also takes it out of the application's installed
    // translators.
    ~UsineBackend() override;

    QString accountValue() const { return m_accountValue; }
    QString serialValue() const { return m_serialValue; }
    QString serveurValue() const { return m_serveurValue; }
    QString webSocketValue() const { return m_webSocketValue; }
    QString ipCameraValue() const { return m_ipCameraValue; }
    QString synchValue() const { return m_synchValue; }
    QString marqueValue() const { return m_marqueValue; }
    QString modeleValue() const { return m_modeleValue; }
    QString versionValue() const { return m_versionValue; }
    QString cheminValue() const { return m_cheminValue; }
    QString codeValue() const { return m_codeValue; }
    QString systemValue() const { return m_systemValue; }
    QString produitValue() const { return m_produitValue; }
    QString versionProduitValue() const { return m_versionProduitValue; }
    QString kernelValue() const { return m_kernelValue; }
    QString resetButtonText() const { return m_resetButtonText; }
    bool serveurVisible() const { return m_serveurVisible; }
    bool webSocketVisible() const { return m_webSocketVisible; }
    // Width and height share the pageSizeChanged signal, so a binding on one is evaluated again
    // when only the other has changed.
    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    QString currentLanguage() const { return m_currentLanguage; }
    // currentLanguage is the only property with a WRITE accessor. QML cannot assign the others and
    // has to go through the slots.
    void setCurrentLanguage(const QString &code);

    // How many times the shell asked for the values, for the page-switching checks.
    int loadCount() const { return m_loadCount; }

signals:
    // These signals are the NOTIFY side of the properties. A member changed without emitting its
    // signal leaves the QML bindings on the old value, because the getters are not polled.
    void accountValueChanged();
    void serialValueChanged();
    void serveurValueChanged();
    void webSocketValueChanged();
    void ipCameraValueChanged();
    void synchValueChanged();
    void marqueValueChanged();
    void modeleValueChanged();
    void versionValueChanged();
    void cheminValueChanged();
    void codeValueChanged();
    void systemValueChanged();
    void produitValueChanged();
    void versionProduitValueChanged();
    void kernelValueChanged();
    void resetButtonTextChanged();
    void serveurVisibleChanged();
    void webSocketVisibleChanged();
    void pageSizeChanged();
    void closeRequested();
    // The type is an int here, whereas WifiConnection::showMessage passes its type as a QString,
    // so the two signals cannot be connected to the same typed slot.
    void showMessage(QString message, int type);
    void currentLanguageChanged();

public slots:
    void loadParameters();
    void saveConfiguration();
    void resize(int width, int height);
    // True when the typed code is the field's: only then does the page open the value keyboard.
    bool onSerialButtonClicked(QString password);
    bool onAccountButtonClicked(QString password);
    bool onServeurButtonClicked(QString password);
    bool onWebSocketButtonClicked(QString password);
    bool onIpCameraButtonClicked(QString password);
    // Takes no password and returns nothing, unlike the other field buttons: this value has no
    // access code to check.
    void onSynchButtonClicked();
    // True when the code was right and the reset is armed.
    bool onResetButtonClicked(QString password);
    void onCancelButtonClicked();
    // The six update slots match the six editable values that have a mem copy. The remaining text
    // properties, such as the model or the kernel, have no slot that lets the page change them.
    void updateSerialValue(QString value);
    void updateAccountValue(QString value);
    void updateServeurValue(QString value);
    void updateWebSocketValue(QString value);
    void updateIpCameraValue(QString value);
    void updateSynchValue(QString value);

private:
    // Declared without its content so that callers of this header do not depend on it. One object
    // is passed by reference through the four save steps, which lets each add its result to what
    // the earlier ones reported.
    struct SaveOutcome;

    void loadIdentity();
    void loadFacts();
    void loadMakerValues();
    void loadCamera();
    void loadLanguage();
    void saveIdentity(SaveOutcome &outcome);
    void saveAddresses(SaveOutcome &outcome);
    void saveCamera(SaveOutcome &outcome);
    void saveRemoteControl(SaveOutcome &outcome);
    void applyPendingLanguage();
    void reboot();

    QString m_accountValue;
    QString m_serialValue;
    QString m_serveurValue;
    QString m_webSocketValue;
    // A loopback address stands here until a load or an edit replaces it, so the field is not
    // blank at first display.
    QString m_ipCameraValue = QStringLiteral("127.0.0.1");
    // Kept as text like the other fields: a comparison has to be with "0" and not with the number
    // 0.
    QString m_synchValue = QStringLiteral("0");
    QString m_marqueValue;
    QString m_modeleValue;
    QString m_versionValue;
    QString m_cheminValue;
    QString m_codeValue;
    QString m_systemValue;
    QString m_produitValue;
    QString m_versionProduitValue;
    QString m_kernelValue;
    QString m_resetButtonText = QStringLiteral("RESET");
    bool m_serveurVisible = true;
    bool m_webSocketVisible = true;
    // 800 by 600 is what the bindings read until another size is set.
    int m_pageWidth = 800;
    int m_pageHeight = 600;
    // Holds a language code and not a display name; the setter takes its argument in the same
    // form.
    QString m_currentLanguage = QStringLiteral("fr");
    int m_loadCount = 0;

    // What the last load read; a save writes the values that differ from it.
    QString memAccountValue;
    QString memSerialValue;
    QString memServeurValue;
    QString memWebSocketValue;
    QString memIpCameraValue;
    QString memSynchValue;
    QString memResetButtonText;

    classParam m_paramBox;
    classParam m_paramMaker;
    // The translation the page chose, installed over start-up's; replaced only by one that loaded.
    std::unique_ptr<QTranslator> m_translator;
    QString m_pendingLanguage;
    // Both timers start out null, so code that may run before they are created has to test them
    // first.
    QTimer *m_languageTimer = nullptr;
    QTimer *m_rebootTimer = nullptr;
};
