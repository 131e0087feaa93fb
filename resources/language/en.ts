<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>错误提示</source>
        <translation>error</translation>
    </message>
    <message>
        <source>错误文本</source>
        <translation>error</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>连接完成！</source>
        <translation>Connection Complete!</translation>
    </message>
    <message>
        <source>     设备连接完成！</source>
        <translation>     Device connection complete!</translation>
    </message>
    <message>
        <source>恢复成功！</source>
        <translation>Restore success！</translation>
    </message>
    <message>
        <source>成功恢复出厂设置！</source>
        <translation>succeed restore factory setting！</translation>
    </message>
    <message>
        <source>Restore success！</source>
        <translation>Restore success！</translation>
    </message>
    <message>
        <source>succeed restore factory setting！</source>
        <translation>succeed restore factory setting！</translation>
    </message>
    <message>
        <source>调用完成！</source>
        <translation>Call complete!</translation>
    </message>
    <message>
        <source>调用模式完成！</source>
        <translation>Load User Mode complete!</translation>
    </message>
    <message>
        <source>Load！</source>
        <translation>Load！</translation>
    </message>
    <message>
        <source>Load User Mode complete!</source>
        <translation>Load User Mode complete!</translation>
    </message>
    <message>
        <source>效果模式调用完成！</source>
        <translation>Effect Mode Call complete!</translation>
    </message>
    <message>
        <source>保存完成！</source>
        <translation>Save successfully!</translation>
    </message>
    <message>
        <source> 保存完成！</source>
        <translation>Succeed!</translation>
    </message>
    <message>
        <source>设备没反应了！</source>
        <translation>Device no response!</translation>
    </message>
    <message>
        <source>USB接口已断开！</source>
        <translation>USB Connection Error!</translation>
    </message>
    <message>
        <source>请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！</source>
        <translation>Please check the device status and whether the USB interface is loose!</translation>
    </message>
    <message>
        <source>连接设备失败！</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！</source>
        <translation>Connection failed!Please check whether the data connection is good!</translation>
    </message>
    <message>
        <source>连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！</source>
        <translation>Connection failed!Please check whether the network is in good condition!</translation>
    </message>
    <message>
        <source>请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！</source>
        <translation>Please check the network status and device status!</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
</context>
<context>
    <name>TestForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>音乐输入：</source>
        <translation>MUS-Input:</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <source>BGM</source>
        <translation>BGM</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>音乐模式：</source>
        <translation>MUS-Mode:</translation>
    </message>
    <message>
        <source>Music1</source>
        <translation>Music1</translation>
    </message>
    <message>
        <source>Music2</source>
        <translation>Music2</translation>
    </message>
    <message>
        <source>Music3</source>
        <translation>Music3</translation>
    </message>
    <message>
        <source>Music4</source>
        <translation>Music4</translation>
    </message>
    <message>
        <source>Music5</source>
        <translation>Music5</translation>
    </message>
    <message>
        <source>Music6</source>
        <translation>Music6</translation>
    </message>
    <message>
        <source>Music7</source>
        <translation>Music7</translation>
    </message>
    <message>
        <source>Music8</source>
        <translation>Music8</translation>
    </message>
</context>
</TS>
