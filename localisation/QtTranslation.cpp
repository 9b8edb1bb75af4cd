// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTranslation.h"

#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct OwnWord {
    const char *context;
    const char *source;
    const char *ukrainian;
};

// The words of the program's own windows for what Qt draws itself.
constexpr OwnWord kOwnWords[] = {
    {"QPlatformTheme", "OK", "Гаразд"},
    {"QPlatformTheme", "Cancel", "Скасувати"},
    {"QPlatformTheme", "Close", "Закрити"},
    {"QPlatformTheme", "Save", "Зберегти"},
    {"QPlatformTheme", "Save All", "Зберегти все"},
    {"QPlatformTheme", "Open", "Відкрити"},
    {"QPlatformTheme", "&Yes", "&Так"},
    {"QPlatformTheme", "Yes to &All", "Так для &всіх"},
    {"QPlatformTheme", "&No", "&Ні"},
    {"QPlatformTheme", "N&o to All", "Ні для в&сіх"},
    {"QPlatformTheme", "Abort", "Перервати"},
    {"QPlatformTheme", "Retry", "Повторити"},
    {"QPlatformTheme", "Ignore", "Ігнорувати"},
    {"QPlatformTheme", "Discard", "Відкинути"},
    {"QPlatformTheme", "Don't Save", "Не зберігати"},
    {"QPlatformTheme", "Close without Saving", "Закрити без збереження"},
    {"QPlatformTheme", "Help", "Довідка"},
    {"QPlatformTheme", "Apply", "Застосувати"},
    {"QPlatformTheme", "Reset", "Скинути"},
    {"QPlatformTheme", "Restore Defaults", "Відновити типові"},
    {"QMessageBox", "Show Details...", "Показати подробиці…"},
    {"QMessageBox", "Hide Details...", "Сховати подробиці…"},
    {"QMessageBox", "OK", "Гаразд"},
    {"QLineEdit", "&Undo", "&Скасувати дію"},
    {"QLineEdit", "&Redo", "&Повторити дію"},
    {"QLineEdit", "Cu&t", "Ви&різати"},
    {"QLineEdit", "&Copy", "&Копіювати"},
    {"QLineEdit", "&Paste", "&Вставити"},
    {"QLineEdit", "Delete", "Вилучити"},
    {"QLineEdit", "Select All", "Виділити все"},
    {"QWidgetTextControl", "&Undo", "&Скасувати дію"},
    {"QWidgetTextControl", "&Redo", "&Повторити дію"},
    {"QWidgetTextControl", "Cu&t", "Ви&різати"},
    {"QWidgetTextControl", "&Copy", "&Копіювати"},
    {"QWidgetTextControl", "Copy &Link Location", "Копіювати &адресу посилання"},
    {"QWidgetTextControl", "&Paste", "&Вставити"},
    {"QWidgetTextControl", "Delete", "Вилучити"},
    {"QWidgetTextControl", "Select All", "Виділити все"},
    {"QAbstractSpinBox", "&Step up", "&Більше"},
    {"QAbstractSpinBox", "Step &down", "&Менше"},
    {"QAbstractSpinBox", "&Select All", "&Виділити все"},
};

class OwnWords : public QTranslator {
public:
    explicit OwnWords(QObject *parent) : QTranslator(parent)
    {
        for (const OwnWord &word : kOwnWords)
            m_words.insert({QString::fromLatin1(word.context), QString::fromLatin1(word.source)},
                           QString::fromUtf8(word.ukrainian));
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (!context || !sourceText)
            return {};
        return m_words.value({QString::fromLatin1(context), QString::fromLatin1(sourceText)});
    }

private:
    QHash<QPair<QString, QString>, QString> m_words;
};

} // namespace

bool installQtTranslation(QCoreApplication &application, const QString &systemFolder)
{
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_uk");
    const bool found =
        translator->load(name, common::dataPath(QStringLiteral("lang"))) ||
        translator->load(name,
                         systemFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : systemFolder);
    // The application owns both and keeps them for the whole run; the one
    // installed last is asked first.
    if (found) {
        translator->setParent(&application);
        QCoreApplication::installTranslator(translator.release());
    }
    QCoreApplication::installTranslator(new OwnWords(&application));
    return found;
}
