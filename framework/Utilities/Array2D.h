#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Ferrokit::Utilities {

// A rectangular two-dimensional array stored row-major: element (i, j) lives at i * GetLength(1) + j.
// Indexing is always checked: a bad index or dimension throws std::out_of_range instead of reading
// past the storage.
//
// Storage is a plain T[] rather than std::vector<T> so that Array2D<bool> hands out real bool&.
template <class T>
class Array2D {
public:
    Array2D() = default;

    // Every element value-initialised.
    Array2D(int length0, int length1) : Array2D(length0, length1, T{}) {}

    Array2D(int length0, int length1, const T& fill) : _length0(length0), _length1(length1) {
        if (length0 < 0 || length1 < 0)
            throw std::invalid_argument("Array2D lengths must not be negative, got " + std::to_string(length0) +
                                        " x " + std::to_string(length1));
        _data = std::make_unique<T[]>(Size());
        std::fill_n(_data.get(), Size(), fill);
    }

    // Rows given in order: Array2D<int>{{1, 2, 3}, {4, 5, 6}} has GetLength(0) == 2 and GetLength(1) == 3.
    Array2D(std::initializer_list<std::initializer_list<T>> rows)
        : _length0(static_cast<int>(rows.size())), _length1(rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size())) {
        _data = std::make_unique<T[]>(Size());
        T* out = _data.get();
        for (const auto& row : rows) {
            if (static_cast<int>(row.size()) != _length1) throw std::invalid_argument("Array2D rows must all have the same length");
            out = std::copy(row.begin(), row.end(), out);
        }
    }

    Array2D(const Array2D& other) : _length0(other._length0), _length1(other._length1), _data(std::make_unique<T[]>(other.Size())) {
        std::copy_n(other._data.get(), Size(), _data.get());
    }

    Array2D& operator=(const Array2D& other) {
        if (this != &other) *this = Array2D(other);
        return *this;
    }

    Array2D(Array2D&& other) noexcept
        : _length0(std::exchange(other._length0, 0)), _length1(std::exchange(other._length1, 0)), _data(std::move(other._data)) {}

    Array2D& operator=(Array2D&& other) noexcept {
        _length0 = std::exchange(other._length0, 0);
        _length1 = std::exchange(other._length1, 0);
        _data = std::move(other._data);
        return *this;
    }

    // Length of dimension 0 (rows) or 1 (columns).
    int GetLength(int dimension) const {
        if (dimension == 0) return _length0;
        if (dimension == 1) return _length1;
        throw std::out_of_range("Array2D has dimensions 0 and 1, asked for " + std::to_string(dimension));
    }

    // Total number of elements.
    std::size_t Size() const { return static_cast<std::size_t>(_length0) * static_cast<std::size_t>(_length1); }

    T& operator()(int i, int j) { return _data[Offset(i, j)]; }
    const T& operator()(int i, int j) const { return _data[Offset(i, j)]; }

    // Row-major element order.
    T* begin() { return _data.get(); }
    T* end() { return _data.get() + Size(); }
    const T* begin() const { return _data.get(); }
    const T* end() const { return _data.get() + Size(); }

    friend bool operator==(const Array2D& a, const Array2D& b) {
        return a._length0 == b._length0 && a._length1 == b._length1 && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    std::size_t Offset(int i, int j) const {
        if (i < 0 || i >= _length0 || j < 0 || j >= _length1)
            throw std::out_of_range("Index (" + std::to_string(i) + ", " + std::to_string(j) + ") is outside an array of " +
                                    std::to_string(_length0) + " x " + std::to_string(_length1));
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(_length1) + static_cast<std::size_t>(j);
    }

    int _length0 = 0;
    int _length1 = 0;
    std::unique_ptr<T[]> _data;
};

} // namespace Ferrokit::Utilities
