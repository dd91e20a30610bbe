// hive_file.h: the byte layout of one hive file. Little-endian throughout:
//
//   "LUMOHIVE"  8 bytes of magic
//   version     u32, 1
//   root key    key record (its name is empty)
//   checksum    u32, CRC-32 of every byte before it
//
//   key record:   name, u32 value count, value records, u32 subkey count, key records
//   value record: name, u32 type, u32 data length, data bytes
//   name:         u32 length, bytes (CP949, no terminating zero)
//
// Names and data are stored byte for byte, so strings keep or lack their terminating zero exactly
// as they were written.
#pragma once

#include "platform/registry/registry_key.h"

#include <string>
#include <string_view>

namespace platform {

std::string SerializeHive(const RegistryKey& root);

// Fills an empty root from a file's bytes; false (with a reason) when the bytes are not a whole,
// intact hive file.
bool ParseHive(std::string_view bytes, RegistryKey& root, std::string& error);

} // namespace platform
