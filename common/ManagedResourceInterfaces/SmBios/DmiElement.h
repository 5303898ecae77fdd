// One SMBIOS structure of the firmware's table, and the base of the classes
// that decode the structure types the system reads.
#ifndef QDT_DMI_ELEMENT_H
#define QDT_DMI_ELEMENT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DmiElement {
public:
    // Takes the structure's header from its first bytes and keeps a copy of
    // `size` bytes (formatted area and string set, as far as the table holds
    // them), so nothing read later can fall outside the structure.
    DmiElement(const unsigned char* bytes, size_t size);
    DmiElement(const DmiElement& other);
    DmiElement& operator=(const DmiElement&) = delete;
    virtual ~DmiElement();

    virtual void print();
    virtual void decode();
    void printRawData() const;

    static void trim(std::string& text);

    unsigned char type = 0;
    unsigned char length = 0;
    unsigned short handle = 0;
    // First byte of this element's own copy of the structure.
    const unsigned char* rawData = nullptr;
    std::string name;

protected:
    static const char* const Undefined;

    std::string _toString(unsigned char number) const;

    // Whether `width` bytes at `offset` lie inside the formatted area.
    bool _has(size_t offset, size_t width = 1) const;
    uint8_t _u8(size_t offset) const { return _bytes[offset]; }
    uint16_t _u16(size_t offset) const;
    uint32_t _u32(size_t offset) const;
    uint64_t _u64(size_t offset) const;

    // Each sets its member only when the field lies inside the formatted area.
    template <typename T> void _take8(size_t offset, T& member) const
    {
        if (_has(offset, 1))
            member = static_cast<T>(_u8(offset));
    }
    template <typename T> void _take16(size_t offset, T& member) const
    {
        if (_has(offset, 2))
            member = static_cast<T>(_u16(offset));
    }
    template <typename T> void _take32(size_t offset, T& member) const
    {
        if (_has(offset, 4))
            member = static_cast<T>(_u32(offset));
    }
    template <typename T> void _take64(size_t offset, T& member) const
    {
        if (_has(offset, 8))
            member = static_cast<T>(_u64(offset));
    }
    void _takeBytes(size_t offset, unsigned char* out, size_t count) const;
    // The text of the string whose number is at `offset`, trimmed unless asked not to.
    void _takeString(size_t offset, std::string& member, bool trimmed = true) const;
    // A coded field's text: `text` when its table has one, else `otherwise`
    // when given, else the member keeps what it holds.
    static void _setText(std::string& member, const char* text, const char* otherwise = nullptr);
    // The 16 UUID bytes at `offset` as upper-case text.
    std::string _uuidText(size_t offset) const;

    // print() lines: the label padded to the width of the base lines, then the value.
    void _printHeader() const;
    static void _printText(const char* label, const std::string& value);
    static void _printNumber(const char* label, unsigned long long value);
    static void _printHex(const char* label, unsigned long long value);
    static void _printCoded(const char* label, const std::string& text, long long value);
    static void _printFlag(const char* label, bool value);
    static void _printBytes(const char* label, const unsigned char* bytes, size_t count);

private:
    std::vector<unsigned char> _bytes;
};

#endif
