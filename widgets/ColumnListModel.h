#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>

namespace widgets {

// One column of a grid's own column list: the source field it shows, its title and its width
// in characters. A "~" in the title splits it into two lines.
struct GridColumn {
    QString field;
    QString title;
    int widthChars = 10;
};

// Shows a flat table model through a column list: the grid's columns in the list's order,
// each bound to the source column whose horizontal header names its field (ignoring case),
// titled from the list. Rows pass through unchanged; a field the source lacks shows empty.
class ColumnListModel : public QAbstractProxyModel {
    Q_OBJECT

public:
    // Horizontal header role that answers the field a column shows.
    static constexpr int FieldNameRole = Qt::UserRole + 1;

    explicit ColumnListModel(QObject* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    // The column that shows the field (exact name); -1 when none does.
    int columnOfField(const QString& field) const;
    QString fieldOfColumn(int column) const;

    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void bindColumns();
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void onLayoutAboutToBeChanged();
    void onLayoutChanged();

    QList<GridColumn> m_columns;
    QList<int> m_sourceColumns; // per grid column; -1 when the source lacks the field
    QList<QPersistentModelIndex> m_layoutSources;
    QModelIndexList m_layoutProxies;
};

} // namespace widgets
