// Feeds arbitrary controller replies to every reply reader, and arbitrary
// answers to the growing status read, under the sanitizers.
#include "FuzzSupport.h"
#include "qk_system.h"
#include "qkbmic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Copies the input into a fixed-size reply, zero-padded.
template <typename Reply>
Reply fixedReply(const uint8_t* data, size_t size)
{
    Reply reply = {};
    std::memcpy(reply.bytes, data, std::min(size, sizeof(reply.bytes)));
    return reply;
}

// A driver whose answers come from the fuzz input: each send takes a command
// status and a reply from it.
struct FuzzDriver {
    const uint8_t* data;
    size_t size;

    static int ioctl(void* context, int, unsigned long, void* arg)
    {
        auto* self = static_cast<FuzzDriver*>(context);
        auto* block = static_cast<bmic_ioctl_command_t*>(arg);
        if (self->size == 0)
            return -1;
        block->command_status = self->data[0] % 5;
        auto* buffer = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(block->buffer));
        const size_t copied = std::min<size_t>(block->buffer_size, self->size - 1);
        std::memcpy(buffer, self->data + 1, copied);
        const size_t used = std::min<size_t>(self->size, 1 + 64);
        self->data += used;
        self->size -= used;
        return 0;
    }
};

// An index (two bytes, offset by 32) before replies: zeros, all bits set, and
// a run of successful 64-byte driver answers for the growing reads.
std::vector<qdt::fuzz::Bytes> seeds()
{
    qdt::fuzz::Bytes zeros{35, 0};
    zeros.resize(1024, 0x00);
    qdt::fuzz::Bytes ones{40, 0};
    ones.resize(1100, 0xFF);
    qdt::fuzz::Bytes answers{33, 0};
    for (int send = 0; send < 8; ++send) {
        answers.push_back(0); // command status: success
        answers.insert(answers.end(), 64, static_cast<uint8_t>(send + 1));
    }
    return {zeros, ones, answers};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int index = size >= 2 ? static_cast<int>(data[0] | (data[1] << 8)) - 32 : 0;
    bmic_drive_bitmap_t bitmap = {};

    bmic_get_active_spare_disk_bitmap(data, size, &bitmap);
    bmic_get_failed_disk_bitmap(data, size, &bitmap);
    bmic_get_rebuilding_disk_bitmap(data, size, &bitmap);
    bmic_replaced_phy_drive(data, size, index);
    uint16_t group;
    bmic_get_mirror_drive_pair_or_drive_group(data, size, static_cast<unsigned>(index), &group);
    std::free(bmic_drive_bitmap_to_str(&bitmap));
    bmic_next_disk(&bitmap, index);

    const auto posted = fixedReply<bmic_posted_write_status_t>(data, size);
    bmic_logical_drive_cache_enabled(&posted, index);
    const auto erase = fixedReply<bmic_sense_erase_progress_t>(data, size);
    bmic_physical_drive_erase_status(&erase, index);
    bmic_logical_drive_erase_status(&erase, index);
    const auto physical = fixedReply<bmic_identify_physical_device_t>(data, size);
    bmic_xfer_speed_bits_per_sec(&physical);
    const auto controller = fixedReply<bmic_identify_controller_t>(data, size);
    bmic_get_phy_disk_bitmap(&controller, &bitmap);
    bmic_supports_phy_disk_hotplug(&controller);
    bmic_drive_number_offset(&controller);
    const auto configuration = fixedReply<bmic_sense_configuration_t>(data, size);
    bmic_get_data_disk_bitmap(&configuration, &bitmap);
    bmic_logical_drive_has_mirror_info(&configuration);

    // The growing reads, answered from the input.
    FuzzDriver driver{data, size};
    const qk_system_t system = {"", &driver, FuzzDriver::ioctl, nullptr};
    qk_system_install(&system);
    const bmic_lun_address_t lun = {};
    orbal_error_info_t err = {};
    void* buffer = nullptr;
    uint64_t bufferSize = 0;
    if (bmic_identify_logical_drive_status_alloc(3, &lun, 0, &buffer, &bufferSize, &err) == 0) {
        bmic_get_rebuilding_disk_bitmap(buffer, bufferSize, &bitmap);
        bmic_replaced_phy_drive(buffer, bufferSize, index);
    }
    std::free(buffer);
    buffer = nullptr;
    if (bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(3, &lun, 0, &buffer, &bufferSize, &err) == 0)
        bmic_get_mirror_drive_pair_or_drive_group(buffer, bufferSize, static_cast<unsigned>(index), &group);
    std::free(buffer);
    qk_system_install(nullptr);
    return 0;
}
