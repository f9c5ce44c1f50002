#pragma once

#include <QHash>
#include <QIdentityProxyModel>

// Passes a model through unchanged but gives some of its columns titles of their own, for
// grids whose titles are not the field names.
class ColumnTitleProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void setTitle(int column, const QString& title);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QHash<int, QString> m_titles;
};
